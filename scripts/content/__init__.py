"""Shared pieces of the content generators (scripts/make_*.py): JSON writing,
the project's physics layers and tags, and the builders of scene and template
object trees. Standard library only."""
