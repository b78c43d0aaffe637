package android.app;

public class AlarmManager {
    public static final int RTC = 1;
    public void set(int type, long triggerAtMillis, PendingIntent operation) { throw new RuntimeException("compile-only stub"); }
}
