"""The Android check's own logic: how an undefined symbol of the library is
judged (scripts/android/sysroot.py) and how a JNI signature becomes the
member of an R8 keep rule (scripts/android/java_calls.py)."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "android"))
import java_calls  # noqa: E402
import sysroot  # noqa: E402


class SymbolSorting(unittest.TestCase):
    CASES = [
        # (ABI, API, symbol, kind, words the reason must hold)
        ("arm64-v8a", 21, "getrandom", "later", ["libc.so", "API 28", "minimum is 21"]),
        ("armeabi-v7a", 21, "getrandom", "later", ["API 28"]),
        ("arm64-v8a", 21, "stderr", "later", ["API 23"]),
        ("arm64-v8a", 23, "getrandom", "later", ["minimum is 23"]),
        # The unwinder the app ships wins over libc's late copy (API 30).
        ("arm64-v8a", 21, "_Unwind_Resume", "cxx", []),
        ("armeabi-v7a", 21, "__aeabi_unwind_cpp_pr0", "cxx", []),
        ("arm64-v8a", 21, "_ZNSt6__ndk112basic_stringIcNS_11char_traitsIcEENS_9allocatorIcEEED1Ev", "cxx", []),
        ("arm64-v8a", 21, "_ZTISt9exception", "cxx", []),
        ("armeabi-v7a", 21, "_Znwj", "cxx", []),
        ("arm64-v8a", 21, "_ZNSt3__112basic_stringIcNS_11char_traitsIcEENS_9allocatorIcEEED1Ev", "other",
         ["std::__ndk1"]),
        # Builtins: only what the ABI's builtins library has.
        ("arm64-v8a", 21, "__addtf3", "builtins", []),
        ("armeabi-v7a", 21, "__addtf3", "absent", ["other ABIs"]),
        ("armeabi-v7a", 21, "__aeabi_uldivmod", "builtins", []),
        ("arm64-v8a", 21, "__aeabi_uldivmod", "absent", ["other ABIs"]),
        # On one ABI's libc only.
        ("arm64-v8a", 21, "__aeabi_memcpy", "absent", ["libc.so", "armeabi-v7a only"]),
        ("arm64-v8a", 21, "SDL_Init", "other", ["no Android library"]),
        ("arm64-v8a", 21, "__isoc99_sscanf", "other", ["no Android library"]),
    ]

    def test_cases(self):
        for abi, api, name, kind, words in self.CASES:
            with self.subTest(abi=abi, api=api, name=name):
                got_kind, why = sysroot.classify(abi, api, name)
                self.assertEqual(got_kind, kind, why)
                for w in words:
                    self.assertIn(w, why)

    def test_stubs_hold_only_what_the_level_offers(self):
        at21 = sysroot.system_libraries("arm64-v8a", 21)
        at28 = sysroot.system_libraries("arm64-v8a", 28)
        self.assertIn("__sF", at21["libc.so"])
        self.assertNotIn("stdin", at21["libc.so"])
        self.assertNotIn("getrandom", at21["libc.so"])
        self.assertIn("getrandom", at28["libc.so"])
        self.assertNotIn("__aeabi_memcpy", at21["libc.so"])
        self.assertIn("__aeabi_memcpy", sysroot.system_libraries("armeabi-v7a", 21)["libc.so"])
        self.assertIn("__android_log_write", at21["liblog.so"])


class KeepRuleMembers(unittest.TestCase):
    CASES = [
        ("start", "(Ljava/lang/String;[Ljava/lang/String;IIILjava/lang/String;)I",
         "int start(java.lang.String,java.lang.String[],int,int,int,java.lang.String);"),
        ("body", "(I)[B", "byte[] body(int);"),
        ("IM_InitBanner", "(Ljava/lang/String;J)V", "void IM_InitBanner(java.lang.String,long);"),
        ("grid", "([[FZ)[[Ljava/lang/Object;", "java.lang.Object[][] grid(float[][],boolean);"),
        ("NetworkIsPresent", "()I", "int NetworkIsPresent();"),
    ]

    def test_cases(self):
        for method, sig, want in self.CASES:
            with self.subTest(sig=sig):
                self.assertEqual(java_calls.member(method, sig), want)

    def test_bad_signatures_are_refused(self):
        for sig in ["(I", "(Q)V", "(Ljava/lang/String)V", "I"]:
            with self.subTest(sig=sig):
                with self.assertRaises(ValueError):
                    java_calls.member("m", sig)


if __name__ == "__main__":
    unittest.main()
