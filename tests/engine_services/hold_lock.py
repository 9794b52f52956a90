#!/usr/bin/env python3
"""A second process holding an SQLite file under an exclusive lock, as another
copy of the game would while it saves: prints "locked" once the lock is held,
keeps it for SECONDS, then commits and exits (standard library only).

  python3 hold_lock.py prefs.db 10
"""
import sqlite3
import sys
import time


def main():
    path, seconds = sys.argv[1], float(sys.argv[2])
    db = sqlite3.connect(path, isolation_level=None)
    db.execute("BEGIN EXCLUSIVE")
    print("locked", flush=True)
    time.sleep(seconds)
    db.execute("COMMIT")
    db.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
