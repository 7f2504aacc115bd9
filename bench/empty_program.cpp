// The floor of a short run: a C++ program that starts and ends, built with the
// program's own flags. bench/run times the program on small logs beside it.
int main() { return 0; }
