// The program that makes the precompiled headers of executables (PN_PRECOMPILED_HEADERS).
int main() { return 0; }
