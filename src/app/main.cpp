#include <cstdio>
int main() { std::puts("Quillet Blitz"); return 0; }
