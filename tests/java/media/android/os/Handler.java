package android.os;

/** A stand-in for Android's Handler: it keeps its looper. */
public class Handler {
    public final Looper looper;

    public Handler(Looper looper) { this.looper = looper; }
}
