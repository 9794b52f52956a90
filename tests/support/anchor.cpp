// Keeps the test-support library non-empty.
namespace testsupport { int Anchor() { return 0; } }
