package android.view;

public class View {
    public final int getWidth() { throw new RuntimeException("compile-only stub"); }
    public final int getHeight() { throw new RuntimeException("compile-only stub"); }
}
