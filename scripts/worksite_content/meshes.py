"""Generated meshes: shapes the built-in primitives cannot make, written as small binary glTF models
(models/NAME.glb) that a MeshRenderer names in its `model` field.

A `Mesh` collects flat-shaded faces in the game's space (metres, Y up, Z forward, left-handed; a
face's corners run clockwise seen from the side it faces, which is what `face` expects) with a colour
per face, so one model carries the several colours of a hull or a barn and the town's static batching
still merges it with its neighbours. The shapes:

  bevel_box   a box with its edges chamfered
  extrude     a 2D outline pushed along an axis (a quay wall's section, a roof, a hull's section)
  loft        outlines of the same number of points joined one after the other (a hull from bow to stern)
  lathe       a profile turned about Y (drums, tanks, silos, bollards, wheels with rims and hubs)
  scatter     copies of one shape at many places (crop rows, hedges, fence posts, stacked containers)

`bake_ao` darkens vertices near the ground and under overhangs the cheap way (by height over the
ground and by how much the face looks down), so corners and contact read without a lighting pass.
Everything is deterministic: the same source writes the same bytes.
"""
import json
import math
import struct


def rgb(color):
    """'#rrggbb' as three floats in 0..1."""
    return tuple(int(color[i:i + 2], 16) / 255 for i in (1, 3, 5))


def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def _norm(v):
    n = math.sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2])
    return (v[0] / n, v[1] / n, v[2] / n) if n > 1e-12 else (0.0, 1.0, 0.0)


def _area2(poly):
    return sum(poly[i][0] * poly[(i + 1) % len(poly)][1] - poly[(i + 1) % len(poly)][0] * poly[i][1]
               for i in range(len(poly)))


def triangulate(poly):
    """Ear clipping of a simple 2D polygon given counter-clockwise; triangles as index triples (ccw)."""
    idx = list(range(len(poly)))
    out = []

    def inside(p, a, b, c):
        def side(u, v, w):
            return (v[0] - u[0]) * (w[1] - u[1]) - (v[1] - u[1]) * (w[0] - u[0])
        return side(a, b, p) >= 0 and side(b, c, p) >= 0 and side(c, a, p) >= 0

    guard = 0
    while len(idx) > 3 and guard < 10000:
        guard += 1
        for k in range(len(idx)):
            i0, i1, i2 = idx[k - 1], idx[k], idx[(k + 1) % len(idx)]
            a, b, c = poly[i0], poly[i1], poly[i2]
            if (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]) <= 1e-12:
                continue  # reflex or flat corner
            if any(inside(poly[j], a, b, c) for j in idx if j not in (i0, i1, i2)):
                continue
            out.append((i0, i1, i2))
            del idx[k]
            break
        else:
            break  # degenerate outline: fan what is left
    for k in range(1, len(idx) - 1):
        out.append((idx[0], idx[k], idx[k + 1]))
    return out


class Mesh:
    def __init__(self):
        self.pos, self.nrm, self.col, self.tris = [], [], [], []

    def vertex(self, p, n, color):
        self.pos.append(tuple(float(x) for x in p))
        self.nrm.append(n)
        self.col.append(color if len(color) == 3 else color[:3])
        return len(self.pos) - 1

    def face(self, points, color, hint=None):
        """A flat convex face. Its front is the side from which Cross(b - a, c - a) points at the
        eye; with `hint` (a direction the face should look along) the corners are turned round
        when they run the other way."""
        c = rgb(color) if isinstance(color, str) else color
        nx = ny = nz = 0.0  # Newell's normal: steady for near-collinear first corners
        for i, a in enumerate(points):
            b = points[(i + 1) % len(points)]
            nx += (a[1] - b[1]) * (a[2] + b[2])
            ny += (a[2] - b[2]) * (a[0] + b[0])
            nz += (a[0] - b[0]) * (a[1] + b[1])
        n = _norm((nx, ny, nz))
        if hint is not None and n[0] * hint[0] + n[1] * hint[1] + n[2] * hint[2] < 0:
            points = points[::-1]
            n = (-n[0], -n[1], -n[2])
        base = [self.vertex(p, n, c) for p in points]
        for k in range(1, len(points) - 1):
            self.tris.append((base[0], base[k], base[k + 1]))

    def polygon(self, points3, poly2, color, hint):
        """A flat face of any simple outline: `points3` the 3D corners of the 2D outline `poly2`
        (counter-clockwise), facing along `hint`."""
        c = rgb(color)
        tris = triangulate(poly2)
        if not tris:
            return
        i, j, k = tris[0]
        n = _norm(_cross(_sub(points3[j], points3[i]), _sub(points3[k], points3[i])))
        flip = n[0] * hint[0] + n[1] * hint[1] + n[2] * hint[2] < 0
        if flip:
            n = (-n[0], -n[1], -n[2])
        base = [self.vertex(p, n, c) for p in points3]
        for i, j, k in tris:
            self.tris.append((base[i], base[k], base[j]) if flip else (base[i], base[j], base[k]))

    # ---- shapes -------------------------------------------------------------------------------
    def box(self, center, size, color, faces="+x-x+y-y+z-z"):
        self.bevel_box(center, size, 0.0, color, faces)

    def bevel_box(self, center, size, bevel, color, faces="+x-x+y-y+z-z"):
        """A box of `size` centred at `center` whose twelve edges are cut at 45 degrees by `bevel`
        metres; `faces` leaves out the main faces not named (a face on the ground need not be drawn)."""
        cx, cy, cz = center
        h = [s / 2 for s in size]
        b = max(0.0, min(bevel, h[0] * 0.9, h[1] * 0.9, h[2] * 0.9))
        inner = [x - b for x in h]

        def P(v):
            return (cx + v[0], cy + v[1], cz + v[2])

        def add(corners, hint=None):
            mid = [sum(q[i] for q in corners) / len(corners) for i in range(3)]
            self.face([P(q) for q in corners], color, hint=hint or mid)
        # The six main faces, each inset by the bevel: axis `a` at side `s`.
        for a in range(3):
            for s in (-1, 1):
                if f"{'+' if s > 0 else '-'}{'xyz'[a]}" not in faces:
                    continue
                u, v = [i for i in range(3) if i != a]
                corners = []
                for du, dv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                    q = [0.0, 0.0, 0.0]
                    q[a], q[u], q[v] = s * h[a], du * inner[u], dv * inner[v]
                    corners.append(q)
                add(corners, hint=tuple(s if i == a else 0 for i in range(3)))
        if b <= 0:
            return
        # Twelve edge strips (along axis `a`, at the corner (su, sv) of the other two) and eight corners.
        for a in range(3):
            u, v = [i for i in range(3) if i != a]
            for su in (-1, 1):
                for sv in (-1, 1):
                    corners = []
                    for da, onu in ((-1, True), (-1, False), (1, False), (1, True)):
                        q = [0.0, 0.0, 0.0]
                        q[a] = da * inner[a]
                        q[u] = su * (h[u] if onu else inner[u])
                        q[v] = sv * (inner[v] if onu else h[v])
                        corners.append(q)
                    add(corners)
        for sx in (-1, 1):
            for sy in (-1, 1):
                for sz in (-1, 1):
                    add([[sx * h[0], sy * inner[1], sz * inner[2]], [sx * inner[0], sy * h[1], sz * inner[2]],
                         [sx * inner[0], sy * inner[1], sz * h[2]]])

    def extrude(self, outline, axis, a0, a1, color, cap_color=None, at=(0, 0, 0)):
        """The 2D `outline` pushed from `a0` to `a1` along `axis`: for "x" the outline is in (z, y),
        for "z" in (x, y); `at` moves the whole piece."""
        def P(u, v, a):
            if axis == "x":
                return (at[0] + a, at[1] + v, at[2] + u)
            return (at[0] + u, at[1] + v, at[2] + a)
        if _area2(outline) < 0:
            outline = outline[::-1]
        n = len(outline)
        for i in range(n):
            u0, v0 = outline[i]
            u1, v1 = outline[(i + 1) % n]
            # Counter-clockwise in 2D: the outside of edge (p0 -> p1) is to its right.
            out2 = (v1 - v0, -(u1 - u0))
            hint = (0, out2[1], out2[0]) if axis == "x" else (out2[0], out2[1], 0)
            self.face([P(u0, v0, a0), P(u1, v1, a0), P(u1, v1, a1), P(u0, v0, a1)], color, hint=hint)
        cap = cap_color or color
        ax = (1, 0, 0) if axis == "x" else (0, 0, 1)
        sign = 1 if a1 > a0 else -1
        self.polygon([P(u, v, a1) for u, v in outline], outline, cap, tuple(sign * x for x in ax))
        self.polygon([P(u, v, a0) for u, v in outline], outline, cap, tuple(-sign * x for x in ax))

    def loft(self, sections, color, cap_color=None, axis=(1, 0, 0)):
        """Rings of 3D points (each of the same count, running the same way round) joined one after
        the other along `axis`; the first and last rings are closed with flat caps."""
        def centre(ring):
            return [sum(p[i] for p in ring) / len(ring) for i in range(3)]
        for s0, s1 in zip(sections, sections[1:]):
            c = [(a + b) / 2 for a, b in zip(centre(s0), centre(s1))]
            n = len(s0)
            for i in range(n):
                q = [s0[i], s0[(i + 1) % n], s1[(i + 1) % n], s1[i]]
                pts = [p for k, p in enumerate(q) if p != q[k - 1]]
                if len(pts) >= 3:
                    mid = [sum(p[j] for p in pts) / len(pts) - c[j] for j in range(3)]
                    self.face(pts, color, hint=mid)
        cap = cap_color or color
        for ring, sign in ((sections[0], -1), (sections[-1], 1)):
            pts = [p for k, p in enumerate(ring) if p != ring[k - 1]]
            if len(pts) >= 3:
                self.face(pts, cap, hint=tuple(sign * x for x in axis))

    def lathe(self, profile, color, segments=24, center=(0, 0, 0), colors=None):
        """`profile` is (radius, y) from bottom to top, turned once about Y at `center`; `colors`
        may give each band of the profile its own colour. Round sides are smooth-shaded."""
        cx, cy, cz = center

        def ring(r, y, t):
            return (cx + r * math.cos(t), cy + y, cz + r * math.sin(t))
        for k in range(len(profile) - 1):
            (r0, y0), (r1, y1) = profile[k], profile[k + 1]
            if (r0, y0) == (r1, y1):
                continue
            c = rgb(colors[k] if colors else color)
            sr, sy = _norm((y1 - y0, -(r1 - r0), 0))[:2]  # the band's outward normal in (radius, y)
            for s in range(segments):
                t0, t1 = 2 * math.pi * s / segments, 2 * math.pi * (s + 1) / segments
                corners = [(r0, y0, t0), (r0, y0, t1), (r1, y1, t1), (r1, y1, t0)]
                idx = []
                for r, y, t in corners:
                    p = ring(r, y, t)
                    if idx and self.pos[idx[-1]] == p or (len(idx) == 3 and self.pos[idx[0]] == p):
                        continue
                    idx.append(self.vertex(p, _norm((sr * math.cos(t), sy, sr * math.sin(t))), c))
                if len(idx) < 3:
                    continue
                pa, pb, pc = (self.pos[i] for i in idx[:3])
                g = _cross(_sub(pb, pa), _sub(pc, pa))
                tm = (t0 + t1) / 2
                want = (sr * math.cos(tm), sy, sr * math.sin(tm))
                if g[0] * want[0] + g[1] * want[1] + g[2] * want[2] < 0:
                    idx = idx[::-1]
                for j in range(1, len(idx) - 1):
                    self.tris.append((idx[0], idx[j], idx[j + 1]))
        for (r, y), sign, col in ((profile[0], -1, 0), (profile[-1], 1, -1)):
            if r > 1e-6:
                pts = [ring(r, y, 2 * math.pi * s / segments) for s in range(segments)]
                self.face(pts, colors[col] if colors else color, hint=(0, sign, 0))

    def scatter(self, shape, places):
        """Copies of one shape: `shape(mesh, *place)` adds a copy at each place."""
        for p in places:
            shape(self, *p)

    # ---- finishing ----------------------------------------------------------------------------
    def bake_ao(self, ground=0.0, reach=0.8, depth=0.45, under=0.25):
        """Darkens each vertex by its height over `ground` (within `reach` metres) and faces that look
        down, so the piece sits on the ground and its overhangs shade."""
        out = []
        for p, n, c in zip(self.pos, self.nrm, self.col):
            h = max(0.0, p[1] - ground)
            k = 1.0 - depth * math.exp(-h / max(reach, 1e-3))
            if n[1] < -0.3:
                k *= 1.0 - under * (-n[1])
            out.append((c[0] * k, c[1] * k, c[2] * k))
        self.col = out
        return self

    def glb(self):
        """The mesh as a binary glTF. glTF is right-handed: z is mirrored and the winding turned,
        which the game's reader undoes."""
        n = len(self.pos)
        if n == 0:
            raise ValueError("an empty mesh")
        big = n > 65535
        pos = b"".join(struct.pack("<3f", p[0], p[1], -p[2]) for p in self.pos)
        # Normals as normalised bytes (four apart, the vertex alignment glTF asks for).
        nrm = b"".join(struct.pack("<3bx", *(max(-127, min(127, round(x * 127))) for x in (v[0], v[1], -v[2])))
                       for v in self.nrm)
        col = b"".join(struct.pack("<4B", *(max(0, min(255, round(x * 255))) for x in c), 255) for c in self.col)
        fmt = "<3I" if big else "<3H"
        idx = b"".join(struct.pack(fmt, a, c, b) for a, b, c in self.tris)
        idx += b"\0" * (-len(idx) % 4)
        lo = [min(p[i] if i < 2 else -p[i] for p in self.pos) for i in range(3)]
        hi = [max(p[i] if i < 2 else -p[i] for p in self.pos) for i in range(3)]
        lo = [round(x, 5) for x in lo]
        hi = [round(x, 5) for x in hi]
        views, offset = [], 0
        for blob, target in ((pos, 34962), (nrm, 34962), (col, 34962), (idx, 34963)):
            views.append({"buffer": 0, "byteOffset": offset, "byteLength": len(blob), "target": target})
            if blob is nrm:
                views[-1]["byteStride"] = 4
            offset += len(blob)
        doc = {
            "asset": {"version": "2.0", "generator": "worksite_content.meshes"},
            "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0}],
            "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1, "COLOR_0": 2}, "indices": 3}]}],
            "accessors": [
                {"bufferView": 0, "componentType": 5126, "count": n, "type": "VEC3", "min": lo, "max": hi},
                {"bufferView": 1, "componentType": 5120, "normalized": True, "count": n, "type": "VEC3"},
                {"bufferView": 2, "componentType": 5121, "normalized": True, "count": n, "type": "VEC4"},
                {"bufferView": 3, "componentType": 5125 if big else 5123, "count": 3 * len(self.tris), "type": "SCALAR"},
            ],
            "bufferViews": views,
            "buffers": [{"byteLength": offset}],
        }
        js = json.dumps(doc, separators=(",", ":"), sort_keys=True).encode()
        js += b" " * (-len(js) % 4)
        binary = pos + nrm + col + idx
        total = 12 + 8 + len(js) + 8 + len(binary)
        return (struct.pack("<III", 0x46546C67, 2, total) + struct.pack("<II", len(js), 0x4E4F534A) + js
                + struct.pack("<II", len(binary), 0x004E4942) + binary)
