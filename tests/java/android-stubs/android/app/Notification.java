package android.app;

import android.content.Context;

public class Notification {
    public static class Builder {
        public Builder(Context context) { throw new RuntimeException("compile-only stub"); }
        public Builder(Context context, String channelId) { throw new RuntimeException("compile-only stub"); }
        public Builder setContentIntent(PendingIntent intent) { throw new RuntimeException("compile-only stub"); }
        public Builder setSmallIcon(int icon) { throw new RuntimeException("compile-only stub"); }
        public Builder setContentTitle(CharSequence title) { throw new RuntimeException("compile-only stub"); }
        public Builder setContentText(CharSequence text) { throw new RuntimeException("compile-only stub"); }
        public Builder setAutoCancel(boolean autoCancel) { throw new RuntimeException("compile-only stub"); }
        public Notification build() { throw new RuntimeException("compile-only stub"); }
    }
}
