#!/usr/bin/env python3
"""Expected numbers of the bore ellipse fit, for CBHEllipseTest.cpp.

Written from the fit's description alone (standard library only) and run by
hand, not by CI: `python3 ellipse_expected.py` prints the rows of the test's
tables. Doubles are computed as the model computes them; the single-precision
steps of the conic fit round every result to float (`f32`).
"""

import math
import struct

U = -999.666
QUARTER = 1.570796  # the conic fit's quarter turn, as the instrument has it


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def rad(deg):
    return deg * 3.141592653589793 / 180.0


def turn(t):
    return complex(math.cos(t), math.sin(t))


def snap(x):
    if x == U:
        return x
    frac = math.fmod(x, 1.0)
    return x - frac if abs(frac) < 1e-7 else x


def same(x):
    return x


def eliminate(a, b, magnitude, is_zero, rnd):
    """Forward elimination with partial pivoting, every result rounded by rnd;
    (the product of the pivots, whether no pivot was zero)."""
    det = rnd(1.0)
    for k in range(len(b)):
        p = k
        for i in range(k + 1, len(b)):
            if magnitude(a[i][k]) > magnitude(a[p][k]):
                p = i
        a[k], a[p] = a[p], a[k]
        b[k], b[p] = b[p], b[k]
        det = rnd(det * a[k][k])
        if is_zero(a[k][k]):
            return det, False
        for i in range(k + 1, len(b)):
            f = rnd(a[i][k] / a[k][k])
            for j in range(k, len(b)):
                a[i][j] = rnd(a[i][j] - rnd(f * a[k][j]))
            b[i] = rnd(b[i] - rnd(f * b[k]))
    return det, True


def back_substitute(a, b, rnd):
    x = [0] * len(b)
    for i in range(len(b) - 1, -1, -1):
        s = b[i]
        for j in range(i + 1, len(b)):
            s = rnd(s - rnd(a[i][j] * x[j]))
        x[i] = rnd(s / a[i][i])
    return x


def gauss(a, b, magnitude):
    """Gaussian elimination in double; None when a pivot is zero at the
    precision of the matrix."""
    a = [row[:] for row in a]
    b = b[:]
    scale = max(magnitude(v) for row in a for v in row)
    _, ok = eliminate(a, b, magnitude, lambda pivot: not magnitude(pivot) > 1e-12 * scale, same)
    return back_substitute(a, b, same) if ok else None


def mag_complex(c):
    return abs(c.real) + abs(c.imag)


def solve_float(a, b):
    """The conic fit's single-precision solver: rows scaled by their largest
    magnitude, partial pivoting; (determinant, solution)."""
    n = len(b)
    a = [[f32(v) for v in row] for row in a]
    b = [f32(v) for v in b]
    for i in range(n):
        m = max(abs(v) for v in a[i])
        if m != 0.0:
            a[i] = [f32(v / m) for v in a[i]]
            b[i] = f32(b[i] / m)
    det, ok = eliminate(a, b, abs, lambda pivot: pivot == 0.0, f32)
    if not ok or det == 0.0:
        return 0.0, [0.0] * n
    return det, back_substitute(a, b, f32)


class Fit:
    def __init__(self, algorithm, points):
        # points: (reading1, reading2, angle in degrees, enabled)
        self.algorithm = algorithm
        self.points = [p for p in points if p[3]]
        self.calculated = False
        self.a = self.b = self.c = complex(U, 0.0)
        self.cx = self.cy = self.semi1 = self.semi2 = U
        self.ex = self.ey = self.angle = U
        self.deviation = U

    def calculate(self, min_points=3):
        n = len(self.points)
        required = max(min_points, 5 if self.algorithm == 2 else 3)
        if n < required:
            return True
        if self.algorithm == 2:
            return self.fit_conic()
        return self.fit_harmonics(self.algorithm == 0, self.algorithm == 3)

    # Harmonic fits -------------------------------------------------------
    def radial(self):
        s = [[0.0] * 4 for _ in range(3)]
        for r1, r2, deg, _ in self.points:
            t = rad(deg)
            c, si = math.cos(t), math.sin(t)
            for row, (a0, a1, a2, rhs) in enumerate(
                ((c, si, 1.0, r2), (c * c, c * si, c, r2 * c), (c * si, si * si, si, r2 * si))
            ):
                s[row][0] += a0
                s[row][1] += a1
                s[row][2] += a2
                s[row][3] += rhs
        x = gauss([r[:3] for r in s], [r[3] for r in s], abs)
        return None if x is None else (x[1], x[0])

    def fit_harmonics(self, synthesise, direct):
        sc = self.radial() if synthesise else None
        if synthesise and sc is None:
            return False
        n = 0
        s1 = s2 = s3 = s4 = r = t1 = t2 = 0j
        for r1, r2, deg, _ in self.points:
            t = rad(deg)
            tangential = sc[0] * math.cos(t) - sc[1] * math.sin(t) if synthesise else r1
            w = complex(tangential, r2)
            z = turn(t)
            zc = z.conjugate()
            n += 1
            s1 += z
            s2 += z * z
            s3 += zc
            s4 += zc * zc
            r += w
            t1 += w * z
            t2 += w * zc
        nc = complex(n, 0.0)
        x = gauss([[nc, s1, s3], [s1, s2, nc], [s3, nc, s4]], [r, t1, t2], mag_complex)
        if x is None:
            return False
        x = [complex(0.0 if abs(v.real) < 1e-7 else v.real, 0.0 if abs(v.imag) < 1e-7 else v.imag)
             for v in x]
        x0, x1, x2 = x
        if not direct:
            x1 = x1 + x2.conjugate()
            x2 = 0j
        self.cx, self.cy = snap(x1.real), snap(x1.imag)
        self.a, self.b, self.c = x1, x2, x0
        total = 0.0
        for r1, r2, deg, _ in self.points:
            z = turn(rad(deg))
            d = (x0 + self.a * z + self.b * z.conjugate()) - complex(r1, r2)
            total += d.imag * d.imag
            if not synthesise:
                total += d.real * d.real
        self.deviation = snap(math.sqrt(total / (n - 1))) if n > 1 and total >= 0 else U
        self.calculated = True
        self.compute_axes()
        return True

    def at(self, u):
        return self.a * turn(u) + self.b * turn(u).conjugate()

    def compute_axes(self):
        r = self.find_axis_angle()
        a, b = self.a, self.b
        u1 = math.atan2(b.imag - a.imag, a.real + b.real)
        spreads = [abs(self.at(u).real - self.at(u + math.pi).real) for u in (u1, u1 + math.pi / 2)]
        self.ex = spreads[1] if spreads[1] > spreads[0] else spreads[0]
        u2 = math.atan2(a.real - b.real, a.imag + b.imag)
        spreads = [abs(self.at(u).imag - self.at(u + math.pi).imag) for u in (u2, u2 + math.pi / 2)]
        self.ey = spreads[1] if spreads[1] > spreads[0] else spreads[0]
        self.semi1 = self.semi2 = max(self.ex / 2, self.ey / 2)
        self.angle = 0.0
        if r != U:
            self.semi1 = abs(self.at(r) - self.at(r + math.pi)) / 2
            self.semi2 = abs(self.at(r + math.pi / 2) - self.at(r + 3 * math.pi / 2)) / 2
            if self.semi1 < self.semi2:
                self.semi1, self.semi2 = self.semi2, self.semi1
                self.angle = math.pi / 2
            p = self.at(r)
            if p.imag != 0:
                self.angle += math.atan2(p.real, p.imag)
                if self.angle < 0:
                    self.angle += 2 * math.pi
        self.ex, self.ey = snap(self.ex), snap(self.ey)
        self.semi1, self.semi2, self.angle = snap(self.semi1), snap(self.semi2), snap(self.angle)

    def find_axis_angle(self):
        if self.algorithm not in (2, 3) or not self.calculated:
            return U
        ab = self.a.conjugate() * self.b
        p, q = ab.imag, ab.real
        step = math.pi / 100
        low, high = 0.0, math.pi
        best, best_f = 0.0, math.inf
        u = low
        while True:
            if u > high:
                low, high = max(best - step, 0.0), min(best + step, math.pi)
                step /= 8
                if not step > 1e-7:
                    return best
                u = low
                continue
            f = abs(math.cos(u) * math.cos(u) * p - math.sin(u) * math.cos(u) * q - p / 2)
            if f < best_f:
                best, best_f = u, f
            u += step

    # Conic fit -------------------------------------------------------------
    def conic_reading(self, t, cx, cy):
        a1, a2, g = f32(self.semi1), f32(self.semi2), f32(self.angle)
        cx, cy, t = f32(cx), f32(cy), f32(t)
        cg, sg = f32(math.cos(g)), f32(math.sin(g))
        d = f32(t - f32(g + f32(QUARTER)))
        cd, sd = f32(math.cos(d)), f32(math.sin(d))

        def mul(*factors):
            result = factors[0]
            for f in factors[1:]:
                result = f32(result * f)
            return result

        u = f32(mul(cg, a1, cd) - mul(sg, a2, sd))
        v = f32(mul(sg, a1, cd) + mul(cg, a2, sd))
        w = f32(mul(cg, a2, cd) - mul(sg, a1, sd))
        vv = f32(mul(sg, a2, cd) + mul(cg, a1, sd))
        h = f32(f32(math.atan2(vv, w)) + f32(QUARTER))
        z = f32(mul(f32(cy - v), f32(math.cos(h))) - mul(f32(cx - u), f32(math.sin(h))))
        return f32(f32(50.0) - z)

    def fit_conic(self):
        n = len(self.points)
        names = ["x", "y", "xx", "xy", "yy", "xxx", "xxy", "xyy", "yyy", "xxxy", "xxyy", "xyyy", "yyyy"]
        s = dict.fromkeys(names, 0.0)
        for r1, r2, deg, _ in self.points:
            q = 50.0 - r2
            u = rad(deg) - QUARTER
            x, y = f32(math.cos(u) * q), f32(math.sin(u) * q)
            xx, xy, yy = x * x, x * y, y * y
            for name, value in (("x", x), ("y", y), ("xx", xx), ("xy", xy), ("yy", yy),
                                ("xxx", xx * x), ("xxy", xx * y), ("xyy", x * yy), ("yyy", yy * y),
                                ("xxxy", xx * xy), ("xxyy", xx * yy), ("xyyy", xy * yy),
                                ("yyyy", yy * yy)):
                s[name] += value
        if n < 5:
            return False
        m = [[n, s["x"], s["y"], s["xy"], s["yy"]],
             [s["x"], s["xx"], s["xy"], s["xxy"], s["xyy"]],
             [s["y"], s["xy"], s["yy"], s["xyy"], s["yyy"]],
             [s["xy"], s["xxy"], s["xyy"], s["xxyy"], s["xyyy"]],
             [s["yy"], s["xyy"], s["yyy"], s["xyyy"], s["yyyy"]]]
        rhs = [-s["xx"], -s["xxx"], -s["xxy"], -s["xxxy"], -s["xxyy"]]
        det, (e, c, d, a, b) = solve_float(m, rhs)
        if det == 0.0:
            return False
        det, (s0, s1) = solve_float([[2.0, a], [a, f32(2.0 * b)]], [c, d])
        if det == 0.0:
            return False
        k = e - a * s0 * s1 - s0 * s0 - b * s1 * s1
        self.cx, self.cy = s0, s1
        angle = math.atan2(a, 1 - b) / 2
        root = math.sqrt((1 - b) * (1 - b) + a * a)
        l1 = (root + (b + 1)) / 2
        l2 = ((b + 1) - root) / 2
        if l1 == 0 or l2 == 0 or -k / l1 < 0 or -k / l2 < 0:
            return False
        semi1, semi2 = math.sqrt(-k / l1), math.sqrt(-k / l2)
        if semi2 > semi1:
            semi1, semi2 = semi2, semi1
            angle += QUARTER
        if semi1 - semi2 < 0.001:
            angle = 0.0
        while angle > QUARTER:
            angle -= math.pi
        while angle < -QUARTER:
            angle += math.pi
        self.semi1, self.semi2, self.angle = semi1, semi2, angle
        # Measured against the centre as the fit leaves it (vertical sign
        # turned below), the same model that GetDeviation and GetValueAt use.
        total = 0.0
        for r1, r2, deg, _ in self.points:
            d = r2 - self.conic_reading(rad(deg), self.cx, self.cy)
            total += d * d
        self.deviation = math.sqrt(total / n) if n > 1 else math.sqrt(total)
        self.calculated = True
        self.cy = -self.cy
        self.semi1, self.semi2 = snap(self.semi1), snap(self.semi2)
        if abs(self.semi1 - self.semi2) < 1e-7:
            self.ex = self.ey = 2 * self.semi1
        self.cx, self.cy = snap(self.cx), snap(self.cy)
        self.ex, self.ey, self.angle = snap(self.ex), snap(self.ey), snap(self.angle)
        delta = self.semi1 - self.semi2
        self.a = complex(self.cx, -self.cy)
        self.b = complex(math.cos(self.angle) * delta, math.sin(self.angle) * delta)
        self.c = complex(0.0, -self.cy)
        return True

    def value_at(self, deg):
        if self.algorithm == 2:
            return snap(self.conic_reading(rad(deg), self.cx, -self.cy))
        return self.c.imag + self.at(rad(deg)).imag


def g(x):
    return repr(float(x))


# The data sets of the test, as readings (reading 1, reading 2, angle, enabled).
HARMONIC = [
    (0.231, 0.071, 10, True), (0.158, 0.262, 55, True), (-0.052, 0.304, 100, True),
    (-0.247, 0.118, 170, True), (-0.261, 0.013, 200, True), (9.0, 9.0, 230, False),
    (-0.084, -0.163, 260, True), (0.102, -0.184, 300, True), (0.226, -0.066, 340, True),
]
# A bore of radius 40 whose centre lies 0.3 and -0.2 off the axis, turned by
# 0.4 rad and 0.15 wider one way: reading 2 is 50 less the distance to the
# wall in the sensor's direction, rounded to 4 decimals.
def conic_points():
    angles = [0, 40, 95, 130, 180, 220, 275, 310]
    xc, yc, big, small, g0 = 0.3, -0.2, 40.15, 40.0, 0.4
    points = []
    for deg in angles:
        u = rad(deg) - QUARTER
        dx, dy = math.cos(u), math.sin(u)
        # the ray (dx, dy) q in the ellipse's own axes
        cg, sg = math.cos(g0), math.sin(g0)
        px, py = -xc * cg - yc * sg, xc * sg - yc * cg
        ex, ey = dx * cg + dy * sg, -dx * sg + dy * cg
        qa = (ex / big) ** 2 + (ey / small) ** 2
        qb = 2 * (px * ex / big ** 2 + py * ey / small ** 2)
        qc = (px / big) ** 2 + (py / small) ** 2 - 1
        q = (-qb + math.sqrt(qb * qb - 4 * qa * qc)) / (2 * qa)
        points.append((0.0, round(50 - q, 4), deg, True))
    return points


CONIC = conic_points()


def report(name, algorithm, points):
    """One row of the test's table of fits."""
    fit = Fit(algorithm, points)
    assert fit.calculate() and fit.calculated, name
    values = [fit.cx, fit.cy, fit.deviation, fit.semi1, fit.semi2, fit.ex, fit.ey, fit.angle,
              fit.find_axis_angle(), fit.a.real, fit.a.imag, fit.b.real, fit.b.imag, fit.c.real,
              fit.c.imag, fit.value_at(0.0), fit.value_at(123.0)]
    print(f'    {{"{name}", {algorithm}, {{{", ".join(g(v) for v in values)}}}}},')


if __name__ == "__main__":
    print("// readings of the conic set:")
    for r1, r2, deg, _ in CONIC:
        print(f"    {{{g(r1)}, {g(r2)}, {deg}}},")
    print("// fits: centre X, centre Y, deviation, semi-axes, extents, axis angle,")
    print("// FindAxisAngle, A, B, centre, GetValueAt(0), GetValueAt(123)")
    for algorithm in (0, 1, 3):
        report(f"harmonic {algorithm}", algorithm, HARMONIC)
    report("conic", 2, CONIC)
    report("conic first five", 2, CONIC[:5])
    circle = [(0.0, 2.0, deg, True) for deg in (0, 72, 144, 216, 288)]
    report("circle about the axis", 2, circle)
    x1 = complex(2.00000004, -0.99999996)
    snapped = [((x1 * turn(rad(d))).real, (x1 * turn(rad(d))).imag, d, True)
               for d in (0, 90, 180, 270)]
    report("snapping", 1, snapped)
