package android.graphics;

import java.io.OutputStream;
import java.nio.Buffer;

public final class Bitmap {
    public enum Config { ARGB_8888 }
    public enum CompressFormat { PNG }
    public static Bitmap createBitmap(int width, int height, Config config) { throw new RuntimeException("compile-only stub"); }
    public static Bitmap createBitmap(Bitmap source, int x, int y, int width, int height, Matrix m, boolean filter) { throw new RuntimeException("compile-only stub"); }
    public void copyPixelsFromBuffer(Buffer src) { throw new RuntimeException("compile-only stub"); }
    public boolean compress(CompressFormat format, int quality, OutputStream stream) { throw new RuntimeException("compile-only stub"); }
}
