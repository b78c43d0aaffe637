package android.app;

import android.content.Context;
import android.content.DialogInterface;

public class AlertDialog implements DialogInterface {
    public static class Builder {
        public Builder(Context context) { throw new RuntimeException("compile-only stub"); }
        public Builder setTitle(CharSequence title) { throw new RuntimeException("compile-only stub"); }
        public Builder setMessage(CharSequence message) { throw new RuntimeException("compile-only stub"); }
        public Builder setCancelable(boolean cancelable) { throw new RuntimeException("compile-only stub"); }
        public Builder setPositiveButton(int textId, DialogInterface.OnClickListener listener) { throw new RuntimeException("compile-only stub"); }
        public AlertDialog show() { throw new RuntimeException("compile-only stub"); }
    }
}
