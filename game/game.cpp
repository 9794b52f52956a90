// The game library's anchor: keeps the archive non-empty while subsystems grow.
namespace game {
int LibraryAnchor() { return 0; }
}  // namespace game
