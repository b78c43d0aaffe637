package android.net;

public class NetworkInfo {
    public boolean isConnected() { throw new RuntimeException("compile-only stub"); }
}
