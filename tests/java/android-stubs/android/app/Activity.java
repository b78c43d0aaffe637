package android.app;

import android.content.Context;
import android.content.Intent;
import android.content.res.Configuration;
import android.os.Bundle;
import android.view.KeyEvent;
import android.view.MotionEvent;
import android.view.View;

public class Activity extends Context {
    protected void onCreate(Bundle savedInstanceState) { throw new RuntimeException("compile-only stub"); }
    public void onConfigurationChanged(Configuration newConfig) { throw new RuntimeException("compile-only stub"); }
    protected void onPause() { throw new RuntimeException("compile-only stub"); }
    protected void onResume() { throw new RuntimeException("compile-only stub"); }
    protected void onDestroy() { throw new RuntimeException("compile-only stub"); }
    public boolean onTouchEvent(MotionEvent event) { throw new RuntimeException("compile-only stub"); }
    public boolean onKeyDown(int keyCode, KeyEvent event) { throw new RuntimeException("compile-only stub"); }
    public void onRequestPermissionsResult(int requestCode, String[] permissions, int[] grantResults) { throw new RuntimeException("compile-only stub"); }
    public final void requestPermissions(String[] permissions, int requestCode) { throw new RuntimeException("compile-only stub"); }
    public final void runOnUiThread(Runnable action) { throw new RuntimeException("compile-only stub"); }
    public void setContentView(View view) { throw new RuntimeException("compile-only stub"); }
    public void startActivity(Intent intent) { throw new RuntimeException("compile-only stub"); }
}
