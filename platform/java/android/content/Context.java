// The app context as the native side uses it: its class loader and its assets.
package android.content;

import android.content.res.AssetManager;
import standin.SlashClassLoader;

public class Context {
    private static final Context APP = new Context(System.getProperty("game.assets", ""));

    private final AssetManager assets;
    private final ClassLoader classLoader = new SlashClassLoader(Context.class.getClassLoader());

    /** A context whose assets are the files under `assetRoot`. */
    public Context(String assetRoot) { assets = new AssetManager(assetRoot); }

    /** The app's context: assets under the folder of the system property "game.assets". */
    public static Context app() { return APP; }

    public ClassLoader getClassLoader() { return classLoader; }

    public AssetManager getAssets() { return assets; }
}
