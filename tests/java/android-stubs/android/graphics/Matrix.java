package android.graphics;

public class Matrix {
    public boolean preScale(float sx, float sy) { throw new RuntimeException("compile-only stub"); }
}
