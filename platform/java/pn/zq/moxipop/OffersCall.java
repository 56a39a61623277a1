// Declares the game's natives that the app calls: the gift button switch and the end of
// the game.
package pn.zq.moxipop;

public final class OffersCall {
    private OffersCall() {}

    public static native void nativeSetGiftEnabled(boolean enabled);

    public static native void nativeEndGame();
}
