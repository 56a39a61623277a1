// Loads libgame.so as the app does, so that the JVM binds every native method of the app
// classes to its exported Java_... symbol by name.
package standin;

public final class GameLibrary {
    private GameLibrary() {}

    public static void load(String path) { System.load(path); }
}
