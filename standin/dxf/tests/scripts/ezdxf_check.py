"""Reads a DXF file with ezdxf, runs its auditor and reports what the file holds, as JSON.

Usage: ezdxf_check.py FILE.dxf

Exits 1 when the file cannot be read or the auditor finds an error (ezdxf's own audit command
exits 0 even then). The report: {"version", "encoding", "errors": [...], "layers": [...],
"entities": [...], "outlines": [signed areas of the closed outlines]}. Closed outlines are closed
polylines, circles, and chains of lines, arcs and open polylines that close within 1e-6.
"""
import json
import math
import sys

import ezdxf


def segment_area(p, q, bulge):
    """The area term of one piece of a loop: the trapezoid under the chord plus the arc's segment."""
    area = (p[0] * q[1] - q[0] * p[1]) / 2.0
    if bulge:
        chord = math.dist(p, q)
        theta = 4.0 * math.atan(bulge)
        radius = chord / (2.0 * math.sin(theta / 2.0))
        area += radius * radius / 2.0 * (theta - math.sin(theta))
    return area


def polyline_pieces(points, bulges, closed):
    n = len(points)
    count = n if closed else n - 1
    return [(points[i], points[(i + 1) % n], bulges[i]) for i in range(count)]


def pieces_of(e):
    t = e.dxftype()
    if t == "LINE":
        return [((e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y), 0.0)], False
    if t == "ARC":
        c, r = e.dxf.center, e.dxf.radius
        a0, a1 = math.radians(e.dxf.start_angle), math.radians(e.dxf.end_angle)
        sweep = (a1 - a0) % (2 * math.pi)
        p = (c.x + r * math.cos(a0), c.y + r * math.sin(a0))
        q = (c.x + r * math.cos(a1), c.y + r * math.sin(a1))
        return [(p, q, math.tan(sweep / 4.0))], False
    if t == "LWPOLYLINE":
        pts = [(x, y) for x, y, *_ in e.get_points("xy")]
        bulges = [b for *_, b in e.get_points("xyb")]
        return polyline_pieces(pts, bulges, e.closed), e.closed
    if t == "POLYLINE" and e.is_2d_polyline:
        vs = list(e.vertices)
        pts = [(v.dxf.location.x, v.dxf.location.y) for v in vs]
        bulges = [v.dxf.get("bulge", 0.0) for v in vs]
        return polyline_pieces(pts, bulges, e.is_closed), e.is_closed
    return None, False


def chain(pieces, tol=1e-6):
    loops = []
    unused = list(pieces)
    while unused:
        loop = [unused.pop(0)]
        while math.dist(loop[-1][1], loop[0][0]) > tol:
            for i, (p, q, b) in enumerate(unused):
                if math.dist(p, loop[-1][1]) <= tol:
                    loop.append(unused.pop(i))
                    break
                if math.dist(q, loop[-1][1]) <= tol:
                    loop.append((q, p, -b))
                    unused.pop(i)
                    break
            else:
                loop = None
                break
        if loop:
            loops.append(loop)
    return loops


def main():
    report = {"errors": [], "layers": [], "entities": [], "outlines": []}
    try:
        doc = ezdxf.readfile(sys.argv[1])
    except Exception as error:  # an unreadable file is an error of the file
        report["errors"].append("read: %s" % error)
        print(json.dumps(report))
        return 1
    auditor = doc.audit()
    report["errors"] = ["%s: %s" % (e.code, e.message) for e in auditor.errors]
    report["version"] = doc.dxfversion
    report["encoding"] = doc.encoding
    for layer in doc.layers:
        report["layers"].append({"name": layer.dxf.name, "color": layer.color, "on": layer.is_on()})
    loose = []
    for e in doc.modelspace():
        entry = {"type": e.dxftype(), "layer": e.dxf.get("layer", "0"), "linetype": e.dxf.get("linetype", "BYLAYER"),
                 "color": e.dxf.get("color", 256), "true_color": e.dxf.get("true_color", -1),
                 "lineweight": e.dxf.get("lineweight", -1)}
        if e.dxftype() == "TEXT":
            entry["text"] = e.dxf.text
        if e.dxftype() == "MTEXT":
            entry["text"] = e.plain_text()
        if e.dxftype() == "LWPOLYLINE":
            entry["width"] = e.dxf.get("const_width", 0.0)
        report["entities"].append(entry)
        if e.dxftype() == "CIRCLE":
            report["outlines"].append(math.pi * e.dxf.radius ** 2)
            continue
        pieces, closed = pieces_of(e)
        if pieces is None:
            continue
        if closed:
            report["outlines"].append(sum(segment_area(*p) for p in pieces))
        else:
            loose.extend(pieces)
    for loop in chain(loose):
        report["outlines"].append(sum(segment_area(*p) for p in loop))
    print(json.dumps(report, ensure_ascii=False))
    return 1 if report["errors"] else 0


if __name__ == "__main__":
    sys.exit(main())
