// The app's assets: the native asset manager reads the files under this object's folder.
package android.content.res;

public final class AssetManager {
    private final String root;

    public AssetManager(String root) { this.root = root; }

    /** The folder that holds the assets ("" when there is none). */
    public String getRoot() { return root; }
}
