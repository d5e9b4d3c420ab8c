"""Writes a DXF file with ezdxf, an independent writer, from a JSON description.

Usage: ezdxf_write.py SPEC.json OUT.dxf

The description: {"version": "R12" | "R2000" | "R2018", "encoding": "cp1251" (optional),
"layers": [{"name", "color", "true_color", "linetype", "lineweight", "off"}],
"linetypes": [names], "blocks": {name: {"base": [x, y], "entities": [...]}}, "entities": [...]}.
Entities: {"type": "line" | "arc" | "circle" | "polyline" | "text" | "mtext" | "insert" | "hatch" |
"dimension" | "point", their geometry, and "layer", "color", "true_color", "linetype",
"lineweight", "extrusion"}. A polyline is an LWPOLYLINE from R2000 on and a 2D POLYLINE in R12.
"""
import json
import sys

import ezdxf


def attributes(e, version):
    a = {}
    for key in ("layer", "color", "linetype"):
        if key in e:
            a[key] = e[key]
    if version != "R12":
        for key in ("true_color", "lineweight"):
            if key in e:
                a[key] = e[key]
    if "extrusion" in e:
        a["extrusion"] = tuple(e["extrusion"])
    return a


def add(space, e, version):
    t = e["type"]
    a = attributes(e, version)
    if t == "line":
        space.add_line(e["start"], e["end"], dxfattribs=a)
    elif t == "arc":
        space.add_arc(e["center"], e["radius"], e["start_angle"], e["end_angle"], dxfattribs=a)
    elif t == "circle":
        space.add_circle(e["center"], e["radius"], dxfattribs=a)
    elif t == "polyline":
        points = [tuple(p) + (0.0,) * (3 - len(p)) for p in e["points"]]  # x, y, bulge
        closed = e.get("closed", False)
        width = e.get("width", 0.0)
        if version == "R12":
            if width:
                a["default_start_width"] = width
                a["default_end_width"] = width
            p = space.add_polyline2d([(x, y) for x, y, _ in points], close=closed, dxfattribs=a)
            for vertex, (_, _, bulge) in zip(p.vertices, points):
                vertex.dxf.bulge = bulge
        else:
            if width:
                a["const_width"] = width
            space.add_lwpolyline([(x, y, 0, 0, b) for x, y, b in points], format="xyseb", close=closed, dxfattribs=a)
    elif t == "text":
        a["height"] = e.get("height", 2.5)
        a["insert"] = e["insert"]
        space.add_text(e["text"], dxfattribs=a)
    elif t == "mtext":
        a["char_height"] = e.get("height", 2.5)
        a["insert"] = e["insert"]
        space.add_mtext(e["text"], dxfattribs=a)
    elif t == "insert":
        for key in ("xscale", "yscale", "rotation"):
            if key in e:
                a[key] = e[key]
        ref = space.add_blockref(e["name"], e["insert"], dxfattribs=a)
        if "columns" in e:
            ref.dxf.column_count = e["columns"]
            ref.dxf.row_count = e.get("rows", 1)
            ref.dxf.column_spacing = e.get("column_spacing", 0)
            ref.dxf.row_spacing = e.get("row_spacing", 0)
    elif t == "hatch":
        h = space.add_hatch(color=e.get("color", 1))
        h.paths.add_polyline_path(e["points"], is_closed=True)
    elif t == "dimension":
        d = space.add_linear_dim(base=e["base"], p1=e["p1"], p2=e["p2"], dxfattribs=a)
        d.render()
    elif t == "point":
        space.add_point(e["location"], dxfattribs=a)
    else:
        raise ValueError("unknown entity type " + t)


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        spec = json.load(f)
    version = spec.get("version", "R2000")
    doc = ezdxf.new(version)
    if "encoding" in spec:
        doc.encoding = spec["encoding"]
    for name in spec.get("linetypes", []):
        if name not in doc.linetypes:
            doc.linetypes.add(name, pattern=[0.0], description="solid")
    for layer in spec.get("layers", []):
        a = {"color": layer.get("color", 7), "linetype": layer.get("linetype", "Continuous")}
        if version != "R12":
            a.update({k: layer[k] for k in ("true_color", "lineweight") if k in layer})
        created = doc.layers.add(layer["name"], **a)
        if layer.get("off"):
            created.off()
    for name, block in spec.get("blocks", {}).items():
        b = doc.blocks.new(name, base_point=block.get("base", [0, 0]))
        for e in block["entities"]:
            add(b, e, version)
    msp = doc.modelspace()
    for e in spec.get("entities", []):
        add(msp, e, version)
    doc.saveas(sys.argv[2])


if __name__ == "__main__":
    main()
