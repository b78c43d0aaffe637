"""Runs the JNI probe in a real JVM with -Xcheck:jni; fails on a non-zero
exit, on any JNI warning, or if the JVM does not finish in time (a thread
left attached keeps it from exiting)."""
import subprocess
import sys


def main():
    java, classes, library = sys.argv[1:4]
    cmd = [java, "-Xcheck:jni", "-Djava.awt.headless=true", "-cp", classes, "org.loom.test.JniProbe", library]
    try:
        run = subprocess.run(cmd, capture_output=True, text=True, timeout=60)
    except subprocess.TimeoutExpired:
        print("the JVM did not exit: a thread may have been left attached")
        return 1
    output = run.stdout + run.stderr
    print(output, end="")
    warnings = [l for l in output.splitlines() if "WARNING" in l or "FATAL" in l]
    if warnings:
        print("JNI warnings:\n" + "\n".join(warnings))
        return 1
    return run.returncode


if __name__ == "__main__":
    sys.exit(main())
