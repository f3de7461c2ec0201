#!/usr/bin/env python3
"""The goals' table from tools/bench.sh's runs: medians and minimums.

    bench-summary.py NATIVE.json GMIC_ONE_CORE_MEDIAN GMIC_ONE_CORE_MINIMUM
    bench-summary.py --wine WORK_DIR ROUNDS
"""
import csv
import json
import statistics
import sys
from collections import defaultdict


def runs_of(path):
    """Each benchmark's repetition times in ms, in the order they ran."""
    with open(path) as f:
        data = json.load(f)
    times = defaultdict(list)
    for b in data["benchmarks"]:
        if b.get("run_type") == "iteration":
            times[b["run_name"]].append(b["real_time"])
    return times


def figure(values):
    return statistics.median(values), min(values)


def span(pairs):
    """'a–b' over the presets' medians, and the same over their minimums."""
    med = [p[0] for p in pairs]
    low = [p[1] for p in pairs]
    return f"{min(med):.2f}–{max(med):.2f} (minimums {min(low):.2f}–{max(low):.2f})"


def native(path, gmic_median, gmic_min):
    times = runs_of(path)
    finals = defaultdict(dict)  # (size, label) -> preset -> times
    for name, values in times.items():
        parts = name.split("/")
        if parts[0] == "FinalRender":
            label = "/".join(parts[3:-1])  # threads:N or threads:1/PATH
            finals[(parts[2], label)][parts[1]] = values
    presets = sorted({p for d in finals.values() for p in d})
    labels = sorted({label for (_, label) in finals})
    paths = [label.split("/")[1] for label in labels if "/" in label]
    threads = sorted({int(label.split(":")[1]) for label in labels if "/" not in label})
    print("final render, 3000x2000, ms (median / minimum):")
    header = [f"{p} 1t" for p in paths] + [f"{t} threads" for t in threads]
    print(f"{'preset':<16}" + "".join(f"{h:>18}" for h in header))
    for preset in presets:
        cells = [figure(finals[("3000x2000", f"threads:1/{p}")][preset]) for p in paths]
        cells += [figure(finals[("3000x2000", f"threads:{t}")][preset]) for t in threads]
        print(f"{preset:<16}" + "".join(f"{m:>10.1f} /{n:>6.1f}" for m, n in cells))

    def ratios(top, bottom):
        out = []
        for preset in presets:
            a, b = figure(finals[("3000x2000", top)][preset]), figure(finals[("3000x2000", bottom)][preset])
            out.append((a[0] / b[0], a[1] / b[1]))
        return out

    print("goals:")
    for p, goal in (("avx2", 0.7), ("avx512", 0.55)):
        if p in paths:
            pairs = [(m / gmic_median, n / gmic_min)
                     for m, n in (figure(finals[("3000x2000", f"threads:1/{p}")][s]) for s in presets)]
            print(f"  one thread, {p} against gmic weave 6 one core (goal at most {goal}): {span(pairs)}")
    if "sse41" in paths and "scalar" in paths:
        print(f"  one thread, sse41 against scalar (goal at most 0.85): "
              f"{span(ratios('threads:1/sse41', 'threads:1/scalar'))}")
    if len(threads) > 1:
        top = threads[-1]
        pairs = [(1 / a, 1 / b) for a, b in ratios(f"threads:{top}", "threads:1")]
        print(f"  {top} threads against one, 3000x2000 (goal at least 11): "
              f"{min(p[0] for p in pairs):.1f}–{max(p[0] for p in pairs):.1f}× "
              f"(minimums {min(p[1] for p in pairs):.1f}–{max(p[1] for p in pairs):.1f}×)")
    kept = defaultdict(dict)  # threads -> preset -> times, on workers already running
    for name, values in times.items():
        parts = name.split("/")
        if parts[0] == "FinalRenderKept" and parts[2] == "3000x2000":
            kept[parts[3]][parts[1]] = values
    for label, by_preset in sorted(kept.items()):
        pairs = []
        for preset, values in by_preset.items():
            a, b = figure(values), figure(finals[("3000x2000", "threads:1")][preset])
            pairs.append((b[0] / a[0], b[1] / a[1]))
        print(f"  {label.split(':')[1]} threads on workers already running against one, 3000x2000: "
              f"{min(p[0] for p in pairs):.1f}–{max(p[0] for p in pairs):.1f}× "
              f"(minimums {min(p[1] for p in pairs):.1f}–{max(p[1] for p in pairs):.1f}×)")
    for name, values in sorted(times.items()):
        if name.startswith("FixedCost/"):
            m, n = figure(values)
            print(f"  {name} (goal at most 0.5 ms): {m:.3f} / {n:.3f} ms")
    previews = defaultdict(list)  # (size, threads and workers) -> each preset's figure
    for name, values in times.items():
        parts = name.split("/")
        if parts[0] in ("PreviewRender", "ZoomedRegion"):
            previews[(parts[0], parts[2], "/".join(parts[3:-1]))].append(figure(values))
    goals = {("PreviewRender", "500x500"): 1.5, ("PreviewRender", "1000x1000"): 4.0}
    for (kind, size, label), cells in sorted(previews.items()):
        med = [c[0] for c in cells]
        low = [c[1] for c in cells]
        goal = goals.get((kind, size)) if "kept" in label else None
        what = "preview" if kind == "PreviewRender" else "zoomed region"
        print(f"  {what} {size} {label}" + (f" (goal at most {goal} ms)" if goal else "") +
              f": {min(med):.2f}–{max(med):.2f} ms (minimums {min(low):.2f}–{max(low):.2f})")
    deep_against_eight(times)
    for name, values in sorted(times.items()):
        if name.startswith("Memcpy/"):
            m, n = figure(values)
            print(f"  {name}: {m:.3f} / {n:.3f} ms")


def deep_against_eight(times):
    """The 16-bit final render against the 8-bit one of the same picture, per path and thread count."""
    pairs = defaultdict(list)  # threads and path -> (median ratio, minimum ratio) per preset
    for name, deep in times.items():
        parts = name.split("/")
        if parts[0] != "FinalRender16" or parts[2] != "3000x2000":
            continue
        eight = times.get("/".join(["FinalRender"] + parts[1:]))
        if eight:
            a, b = figure(deep), figure(eight)
            pairs["/".join(parts[3:-1])].append((a[0] / b[0], a[1] / b[1]))
    for label, cells in sorted(pairs.items()):
        print(f"  16 bits against 8 bits, 3000x2000, {label} (goal at most 1.5 on vector paths and all threads): "
              f"{span(cells)}")


def wine(work, rounds):
    def times(path):
        with open(path) as f:
            rows = [r for r in csv.reader(f) if r and r[0].startswith("FinalRender")]
        return {r[0].strip('"'): float(r[2]) for r in rows}

    native_runs, i686_runs = defaultdict(list), defaultdict(list)
    for r in range(1, rounds + 1):
        for name, t in times(f"{work}/native.{r}.csv").items():
            native_runs[name].append(t)
        for name, t in times(f"{work}/i686.{r}.csv").items():
            i686_runs[name].append(t)
    pairs = []
    print(f"{'':<56}{'native':>16}{'i686':>16}   ratio (median, minimum)")
    for name in sorted(native_runs):
        if name not in i686_runs:
            continue
        a, b = figure(native_runs[name]), figure(i686_runs[name])
        pairs.append((b[0] / a[0], b[1] / a[1]))
        print(f"{name:<56}{a[0]:>9.1f} /{a[1]:>6.1f}{b[0]:>9.1f} /{b[1]:>6.1f}   {pairs[-1][0]:.2f} {pairs[-1][1]:.2f}")
    if pairs:
        print(f"  i686 under Wine against native (goal at most 1.15): {span(pairs)}")


if __name__ == "__main__":
    if sys.argv[1] == "--wine":
        wine(sys.argv[2], int(sys.argv[3]))
    else:
        native(sys.argv[1], float(sys.argv[2]), float(sys.argv[3]))
