#include <cstdio>

int main() {
    std::puts("Wispendale");
    return 0;
}
