package android.opengl;

import java.nio.Buffer;

public class GLES20 {
    public static final int GL_RGBA = 0x1908;
    public static final int GL_UNSIGNED_BYTE = 0x1401;
    public static native void glReadPixels(int x, int y, int width, int height, int format, int type, Buffer pixels);
}
