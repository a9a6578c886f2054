"""Writing a generator's files: each file only when its text changed, stale ones removed; or,
with check, only listing what differs from what the generator would write."""

import os


def sync(files, stale, check, root):
    """`files` maps paths to their text, `stale` lists paths to remove; paths are shown
    relative to `root`. Returns the exit code: 1 when check finds a difference."""
    if check:
        bad = [p for p, text in files.items()
               if not os.path.exists(p) or open(p, encoding="utf-8").read() != text]
        for p in bad + stale:
            print("out of date: " + os.path.relpath(p, root))
        return 1 if bad or stale else 0
    for p, text in files.items():
        os.makedirs(os.path.dirname(p), exist_ok=True)
        if not os.path.exists(p) or open(p, encoding="utf-8").read() != text:
            with open(p, "w", encoding="utf-8") as f:
                f.write(text)
    for p in stale:
        os.remove(p)
    print(f"{len(files)} files written or current, {len(stale)} removed")
    return 0


def stale_pictures(dirs, files):
    """The pictures in `dirs` that the generator no longer writes."""
    out = []
    for d in dirs:
        if os.path.isdir(d):
            out += [os.path.join(d, f) for f in sorted(os.listdir(d))
                    if f.endswith(".svg") and os.path.join(d, f) not in files]
    return out
