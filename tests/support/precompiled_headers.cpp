// The program that makes the test programs' precompiled header: it has
// nothing of its own to do.
int main() { return 0; }
