"""Runs Debian's Orca with its --debug-file written line by line.

    python3 orca_line_buffered.py --debug-file FILE [ORCA OPTIONS]

Orca opens its debug file with Python's default buffering and never flushes
it, so what it said last can sit in the buffer for as long as nothing else is
logged. A player waiting on Orca's words must read them when they are said.
"""

import builtins
import runpy
import sys

ORCA = "/usr/bin/orca"
log = sys.argv[sys.argv.index("--debug-file") + 1]
_open = builtins.open


def open_log_line_buffered(file, mode="r", *args, **kwargs):
    if file == log and "w" in mode:
        kwargs["buffering"] = 1
    return _open(file, mode, *args, **kwargs)


builtins.open = open_log_line_buffered
sys.argv[0] = ORCA
runpy.run_path(ORCA, run_name="__main__")
