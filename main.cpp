// Builds the program state, installs the terminal and runs the frame.
int main() { return 0; }
