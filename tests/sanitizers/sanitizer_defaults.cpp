// The AddressSanitizer defaults every test binary starts with (ASAN_OPTIONS still overrides
// them flag by flag). The GL driver's libraries keep thread-local data that the leak checker's
// tracking of dynamic thread-local blocks misreads on this toolchain, which makes the checker
// itself crash at exit in a test binary that opened a GL context; without that tracking the
// blocks are still found through the threads' own descriptors, so leaks are still reported.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif
