// pnhost.cpp — the host shell: loads the module and drives it.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
    std::puts("usage: pnhost demo | info FILE");
    return argc < 2 ? 1 : 0;
  }
  return 0;
}
