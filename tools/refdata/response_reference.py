#!/usr/bin/python3
"""Reference magnitudes for the response-math tests.

Computes textbook filter magnitudes with SciPy (Debian's python3-scipy) at
selected points of the 241-point frequency grid and writes them as a small
CSV fixture that the C++ tests compare against with a tolerance:

  * Butterworth high-pass and low-pass of order 2, 3, 4 and 8
    (scipy.signal.butter, digital, corner pre-warped);
  * Linkwitz-Riley high-pass and low-pass of order 2 and 4, built as a
    squared Butterworth of half the order;
  * the devices' own cascades (dampings per family and slope, Bessel
    frequency normalisations), built as analogue sections and mapped with
    scipy.signal.bilinear, for every family and slope;
  * magnitude-normalised Bessel low-pass of order 2, 3, 4 and 8
    (scipy.signal.bessel, norm='mag');
  * the textbook (Audio EQ Cookbook) peaking filter, given twice the
    bandwidth in octaves, since the program's bandwidth term is ln 2 x BW.

The test suite does not run this script; run it by hand after changing it:

  /usr/bin/python3 tools/refdata/response_reference.py > tests/fixtures/math/response_reference.csv
"""

import argparse
import math
import sys

# NumPy and SciPy are imported when the table is computed, so that --help
# answers on a machine without them.
np = None
signal = None

FS = 96000.0

# Whole grid, from the frequency-grid table (platform/FrequencyGrid.cpp).
GRID = [
    19.7, 20.3, 20.9, 21.5, 22.1, 22.7, 23.4, 24.1, 24.8, 25.5, 26.3, 27,
    27.8, 28.7, 29.5, 30.4, 31.3, 32.2, 33.1, 34.1, 35.1, 36.1, 37.2, 38.3,
    39.4, 40.5, 41.7, 42.9, 44.2, 45.5, 46.8, 48.2, 49.6, 51.1, 52.6, 54.1,
    55.7, 57.3, 59, 60.7, 62.5, 64.3, 66.2, 68.2, 70.2, 72.2, 74.3, 76.5,
    78.7, 81.1, 83.4, 85.9, 88.4, 91, 93.6, 96.4, 99.2, 102, 105, 108,
    111, 115, 118, 121, 125, 129, 132, 136, 140, 144, 149, 153,
    158, 162, 167, 172, 179, 182, 187, 193, 198, 204, 210, 216,
    223, 229, 236, 243, 250, 257, 265, 273, 281, 289, 297, 306,
    315, 324, 334, 344, 354, 364, 375, 386, 397, 409, 420, 433,
    445, 459, 472, 486, 500, 515, 530, 545, 561, 578, 595, 612,
    630, 648, 667, 687, 707, 728, 749, 771, 794, 817, 841, 866,
    891, 917, 944, 972, 1000, 1030, 1060, 1090, 1123, 1155, 1190, 1224,
    1260, 1297, 1335, 1374, 1414, 1456, 1498, 1542, 1587, 1634, 1682, 1731,
    1782, 1834, 1888, 1943, 2000, 2059, 2119, 2181, 2245, 2311, 2378, 2448,
    2520, 2594, 2670, 2748, 2828, 2911, 2997, 3084, 3175, 3268, 3364, 3462,
    3564, 3668, 3776, 3886, 4000, 4117, 4238, 4362, 4490, 4621, 4757, 4896,
    5040, 5187, 5339, 5496, 5657, 5823, 5993, 6169, 6350, 6536, 6727, 6924,
    7127, 7336, 7551, 7772, 8000, 8234, 8476, 8724, 8980, 9243, 9514, 9792,
    10079, 10374, 10679, 10992, 11314, 11645, 11987, 12338, 12699, 13071, 13454, 13849,
    14254, 14672, 15102, 15545, 16000, 16469, 16951, 17448, 17959, 18486, 19027, 19585,
    20000,
]
assert len(GRID) == 241

# Slope codes of the program: 0..3 = 12, 18, 24, 48 dB per octave.
SLOPE_ORDER = {0: 2, 1: 3, 2: 4, 3: 8}
FILTER_LR, FILTER_BESSEL, FILTER_BW = 0, 1, 2
FILTER_NAMES = {FILTER_LR: 'L_R', FILTER_BESSEL: 'Bessel', FILTER_BW: 'BTWorth'}

# The devices' own section tables (dampings d = 1 / 2Q per slot; for slope 1
# slot 0 is a first-order section), typed in again from the product's
# description, not copied from the C++ source.
DAMPINGS = {
    FILTER_LR: [[1.0], [1.0, 0.70422535211], [0.70422535211, 0.70422535211],
                [0.92592592593, 0.373134315, 0.92592592593, 0.373134315]],
    FILTER_BW: [[0.70422535], [1.0, 0.5], [0.92592593, 0.38167939],
                [0.98039216, 0.83333333, 0.55555556, 0.1953125]],
    FILTER_BESSEL: [[0.70422535], [0.756, 0.72463768], [0.96153846, 0.61728395],
                    [0.98039216, 0.89285714, 0.70422535, 0.40650406]],
}
BESSEL_HP_DIVISOR = [1.2683112435, 1.2854981442, 1.5006420029, 1.679120141]
BESSEL_LP = [
    (1.3616541287, [(1.0, 0.3333333333)]),
    (1.75567236868, [(0.5693712514, 0.154812441), (0.430628846, 0.0)]),
    (2.1139176749, [(0.369, 0.087858766), (0.6278294896, 0.109408)]),
    (3.17961723751, [(0.117235677, 0.02064747), (0.226516664, 0.0259273886),
                     (0.3067559, 0.0294683265), (0.3494916166, 0.031272257)]),
]

# Tolerances (dB). Against the devices' own sections the program must agree
# closely. Against the ideal textbook designs the devices' rounded constants
# (Q 0.71 for 1/sqrt 2, Bessel poles to a few digits) leave up to about
# 0.07 dB; the 48 dB Linkwitz-Riley is a design of its own (Q 0.54 and 1.34)
# and is checked against its sections only.
TOL_SECTIONS = 0.05
TOL_TEXTBOOK_CROSSOVER = 0.08
TOL_PEAKING = 0.05


def grid_index(hz):
    # The grid point nearest to hz.
    return min(range(len(GRID)), key=lambda i: abs(GRID[i] - hz))


def grid_w(indexes):
    return np.array([2.0 * math.pi * GRID[i] / FS for i in indexes])


def sos_db(sos, indexes):
    _, h = signal.sosfreqz(sos, worN=grid_w(indexes))
    return 20.0 * np.log10(np.abs(h))


def analogue_to_sos(sections, corner_hz):
    """Analogue sections (b, a) in s with their corner at 1 rad/s, moved to
    the pre-warped corner and mapped with the bilinear transform."""
    warped = 2.0 * FS * math.tan(math.pi * corner_hz / FS)
    rows = []
    for b, a in sections:
        b, a = signal.lp2lp(b, a, wo=warped)
        bz, az = signal.bilinear(b, a, fs=FS)
        bz = np.concatenate([bz, np.zeros(3 - len(bz))])
        az = np.concatenate([az, np.zeros(3 - len(az))])
        rows.append(np.concatenate([bz / az[0], az / az[0]]))
    return np.array(rows)


def device_sections(kind, family, slope, f0):
    """The devices' cascade as analogue sections, and its corner."""
    high = kind == 'highpass'
    if family == FILTER_BESSEL and not high:
        divisor, slots = BESSEL_LP[slope]
        return [([1.0], [q, p, 1.0]) for p, q in slots], f0 / divisor
    corner = f0 / BESSEL_HP_DIVISOR[slope] if family == FILTER_BESSEL else f0
    sections = []
    for n, d in enumerate(DAMPINGS[family][slope]):
        if n == 0 and slope == 1:
            # first order: s / (s + d) high-pass, 1 / (d s + 1) low-pass
            sections.append(([1.0, 0.0], [1.0, d]) if high else ([1.0], [d, 1.0]))
        else:
            sections.append(([1.0, 0.0, 0.0], [1.0, 2.0 * d, 1.0]) if high
                            else ([1.0], [1.0, 2.0 * d, 1.0]))
    return sections, corner


def textbook_sos(kind, family, slope, f0):
    order = SLOPE_ORDER[slope]
    if family == FILTER_BW:
        return signal.butter(order, f0, btype=kind, output='sos', fs=FS)
    if family == FILTER_LR:
        half = signal.butter(order // 2, f0, btype=kind, output='sos', fs=FS)
        return np.vstack([half, half])
    return signal.bessel(order, f0, btype=kind, norm='mag', output='sos', fs=FS)


def peaking_ba(f0, gain_db, octaves):
    # Audio EQ Cookbook peaking EQ with bandwidth BW' = 2 x octaves.
    bw = 2.0 * octaves
    a = 10.0 ** (gain_db / 40.0)
    w0 = 2.0 * math.pi * f0 / FS
    alpha = math.sin(w0) * math.sinh(math.log(2.0) / 2.0 * bw * w0 / math.sin(w0))
    b = [1 + alpha * a, -2 * math.cos(w0), 1 - alpha * a]
    den = [1 + alpha / a, -2 * math.cos(w0), 1 - alpha / a]
    return np.array(b) / den[0], np.array(den) / den[0]


def around(centre, offsets):
    return sorted({max(0, min(240, centre + d)) for d in offsets})


def main(out):
    out.write('# Reference magnitudes (dB) at grid points, from SciPy; written by\n')
    out.write('# tools/refdata/response_reference.py.\n')
    out.write('# kind peaking: p1 = gain dB, p2 = octaves; kind highpass/lowpass:\n')
    out.write('# p1 = filter type, p2 = slope index. source: sections (the devices\n')
    out.write('# own section tables through an analogue prototype and the bilinear\n')
    out.write('# transform) or textbook (ideal designs of the same family and order).\n')
    out.write('kind,source,f0_hz,p1,p2,grid_index,ref_db,tol_db\n')

    for kind in ('highpass', 'lowpass'):
        for family in (FILTER_LR, FILTER_BESSEL, FILTER_BW):
            for slope in (0, 1, 2, 3):
                for f0 in (1000.0, 8000.0):
                    idx = around(grid_index(f0), (-24, -12, 0, 12, 24))
                    sections, corner = device_sections(kind, family, slope, f0)
                    for i, v in zip(idx, sos_db(analogue_to_sos(sections, corner), idx)):
                        out.write(f'{kind},sections,{f0:g},{family},{slope},{i},{v:.6f},'
                                  f'{TOL_SECTIONS:g}\n')

    # Ideal designs: Butterworth of every order, Linkwitz-Riley 2 and 4
    # (squared Butterworth), magnitude-normalised Bessel low-pass. Corners
    # low enough that the pre-warping of the two designs agrees.
    textbook = [(FILTER_BW, s) for s in (0, 1, 2, 3)] + [(FILTER_LR, 0), (FILTER_LR, 2)]
    for kind in ('highpass', 'lowpass'):
        for family, slope in textbook + ([(FILTER_BESSEL, s) for s in (0, 1, 2, 3)]
                                         if kind == 'lowpass' else []):
            for f0 in (100.0, 1000.0):
                idx = around(grid_index(f0), (-24, -12, -6, 0, 6, 12, 24))
                for i, v in zip(idx, sos_db(textbook_sos(kind, family, slope, f0), idx)):
                    out.write(f'{kind},textbook,{f0:g},{family},{slope},{i},{v:.6f},'
                              f'{TOL_TEXTBOOK_CROSSOVER:g}\n')

    for f0, gain, octaves in ((1000.0, 12.0, 1.0), (100.0, -9.5, 0.3), (5040.0, 6.0, 2.0),
                              (250.0, -20.0, 0.05), (16000.0, 15.0, 3.0)):
        b, a = peaking_ba(f0, gain, octaves)
        idx = around(grid_index(f0), (-72, -24, -6, -2, 0, 2, 6, 24, 72))
        _, h = signal.freqz(b, a, worN=grid_w(idx))
        for i, v in zip(idx, 20.0 * np.log10(np.abs(h))):
            out.write(f'peaking,textbook,{f0:g},{gain:g},{octaves:g},{i},{v:.6f},'
                      f'{TOL_PEAKING:g}\n')


def parse_arguments(argv):
    parser = argparse.ArgumentParser(
        prog='response_reference.py',
        usage='%(prog)s [-h] > tests/fixtures/math/response_reference.csv',
        description='Writes the reference magnitudes of the response-math tests (CSV) to '
                    'standard output, computed with SciPy (Debian package python3-scipy).',
        epilog='Run it by hand after changing it; the test suite reads the file it writes '
               'and does not run it.')
    return parser.parse_args(argv)


def import_scipy():
    """Imports NumPy and SciPy's signal module; False, with a message on
    standard error, when they are not installed."""
    global np, signal
    try:
        import numpy
        from scipy import signal as scipy_signal
    except ImportError as missing:
        sys.stderr.write(f'response_reference.py: {missing}; install python3-scipy '
                         '(apt-get install python3-scipy) and run it again\n')
        return False
    np, signal = numpy, scipy_signal
    return True


if __name__ == '__main__':
    parse_arguments(sys.argv[1:])
    if not import_scipy():
        sys.exit(1)
    main(sys.stdout)
