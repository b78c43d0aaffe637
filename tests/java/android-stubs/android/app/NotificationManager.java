package android.app;

public class NotificationManager {
    public static final int IMPORTANCE_DEFAULT = 3;
    public void createNotificationChannel(NotificationChannel channel) { throw new RuntimeException("compile-only stub"); }
    public void notify(int id, Notification notification) { throw new RuntimeException("compile-only stub"); }
}
