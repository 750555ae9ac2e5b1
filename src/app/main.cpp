// Placeholder until the engine's runtime pieces are wired in.
int main() { return 0; }
