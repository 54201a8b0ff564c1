#!/usr/bin/env python3
"""The command-line renderer's own cost, whole process: CPU (user + system,
from the kernel's accounting of the child) and wall time of one run on the
sample hymn, median of many runs; then the whole corpus in one process, to
SVG and to PDF.

    bench/render-cli.py [RENDERER] [--runs N] [--corpus DIR]

RENDERER defaults to build/cli/neumora-render. Nothing is asserted: the
numbers are printed for comparison between versions and machines.
"""
import argparse
import glob
import os
import statistics
import subprocess
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def run(command):
    """(cpu seconds, wall seconds) of one run, output thrown away."""
    start = time.perf_counter()
    with open(os.devnull, 'wb') as null:
        child = subprocess.Popen(command, stdout=null, stderr=subprocess.PIPE)
        _, status, usage = os.wait4(child.pid, 0)
        child.returncode = os.waitstatus_to_exitcode(status)
    wall = time.perf_counter() - start
    if child.returncode not in (0, 1):
        raise SystemExit(f'{command[0]} failed ({child.returncode}): {child.stderr.read().decode()}')
    return usage.ru_utime + usage.ru_stime, wall


def median_of(command, runs):
    cpu, wall = zip(*(run(command) for _ in range(runs)))
    return statistics.median(cpu), statistics.median(wall)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('renderer', nargs='?', default=os.path.join(ROOT, 'build/cli/neumora-render'))
    parser.add_argument('--runs', type=int, default=101)
    parser.add_argument('--corpus', default=os.path.join(ROOT, '../shared/corpus'))
    args = parser.parse_args()
    hymn = os.path.join(ROOT, 'tests/fixtures/sample-hymn.gabc')

    print(f'{"one run, sample hymn (median of %d)" % args.runs:<46} {"CPU ms":>8} {"wall ms":>8}')
    for label, extra in [('SVG to standard output', []),
                         ('SVG, fixed measure (no fonts at all)', ['--measure', 'fixed']),
                         ('--version (start-up alone)', None)]:
        command = [args.renderer, '--version'] if extra is None else [args.renderer, hymn, *extra]
        cpu, wall = median_of(command, args.runs)
        print(f'  {label:<44} {cpu * 1000:8.2f} {wall * 1000:8.2f}')
    with tempfile.TemporaryDirectory() as out:
        for fmt in ('pdf', 'png'):
            cpu, wall = median_of([args.renderer, hymn, '-o', os.path.join(out, 'hymn.' + fmt)],
                                  max(5, args.runs // 10))
            print(f'  {fmt.upper() + " to a file":<44} {cpu * 1000:8.2f} {wall * 1000:8.2f}')

    chants = sorted(glob.glob(os.path.join(args.corpus, '*.gabc')))
    if not chants:
        print(f'no corpus at {args.corpus}')
        return
    print(f'\nthe corpus ({len(chants)} chants) in one process (best of 3)   {"CPU s":>8} {"wall s":>8}')
    for fmt in ('svg', 'pdf'):
        with tempfile.TemporaryDirectory() as out:
            best = min(run([args.renderer, '--format', fmt, '-d', out, *chants]) for _ in range(3))
            print(f'  {"to " + fmt.upper():<44} {best[0]:8.3f} {best[1]:8.3f}')


if __name__ == '__main__':
    main()
