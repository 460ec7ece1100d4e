// The software GL driver keeps a few blocks of its own until the process ends (a bare program that only
// makes a context and draws one triangle shows the same two). They are allocated from its compiled
// shader code, whose stacks name no library, so the suppression list cannot match them: leak checking is
// off for this test binary; address and undefined-behaviour checks stay on.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }
