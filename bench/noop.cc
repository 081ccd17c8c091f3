// The yardstick of start-up cost: a process that does nothing, linked statically.
int main(void) { return 0; }
