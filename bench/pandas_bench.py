#!/usr/bin/python3
"""The benchmark project's 800 values (40 relationships on 20 flow regimes) computed with pandas and
numpy, vectorised, to compare Quor's speed with a careful script and to check Quor's values.

    bench/pandas_bench.py FOLDER [--check quoroutput.xml]

FOLDER holds the project that bench/make_bench_project.py wrote (bench.quor and regime01.txt ..
regime20.txt). The script reads the relationships from bench.quor and supports what that project
uses: seasons, plain means and peaks, durations of inundation (a window statistic per start day and a
selection over a season, or a mean per day), rates of change on flow or stage, both together, single
water years, ranges and years taken from another relationship, frequency and duration analyses at a
percentage (Weibull and California plotting positions) and lookups of a value's exceedance. Missing
days (-99) void a season as Quor's missing-data checking does. It prints the time it took; with
--check it compares its values with Quor's result document and reports every difference (flow, or
stage for a rate of change measured on stage, or the exceedance frequency for a lookup).
"""
import argparse
import pathlib
import sys
import time
import xml.etree.ElementTree as ET

import numpy as np
import pandas as pd

MISSING = -901.0
IDENTIFIER = -99.0


class Fails(Exception):
    """The relationship cannot be evaluated on the regime (Quor reports a diagnostic)."""


# --- Reading -----------------------------------------------------------------------------------

class Regime:
    def __init__(self, name, path):
        frame = pd.read_csv(path, sep="\t", header=None, names=["date", "q", "z"],
                            dtype={"date": str, "q": np.float32, "z": np.float32}, engine="c")
        dates = pd.to_datetime(frame["date"], format="%m/%d/%Y")
        self.name = name
        self.first = dates.iloc[0]
        self.q = frame["q"].to_numpy()
        self.z = frame["z"].to_numpy()
        self.missing = (self.q == IDENTIFIER) | (self.z == IDENTIFIER)
        self.q = np.where(self.q == IDENTIFIER, np.float32(MISSING), self.q)
        self.z = np.where(self.z == IDENTIFIER, np.float32(MISSING), self.z)
        self.n = len(self.q)
        # Missing days before each day, so that any window's count is a subtraction.
        self.missing_before = np.concatenate([[0], np.cumsum(self.missing)])
        last = dates.iloc[-1]
        self.first_wy = self.first.year + (1 if self.first.month >= 10 else 0)
        self.last_wy = last.year + (1 if last.month >= 10 else 0)

    def days(self, years, month, day):
        """Indexes of a month-day in each of the calendar years (days before or after the record fall
        outside 0..n-1)."""
        months = (np.asarray(years) - 1970).astype("datetime64[Y]").astype("datetime64[M]") + (month - 1)
        dates = months.astype("datetime64[D]") + (day - 1)
        return (dates - np.datetime64(self.first.date(), "D")).astype(np.int64)

    def any_missing(self, start, end):
        """Whether days start..end (arrays) hold a missing day; days outside the record count."""
        outside = (start < 0) | (end >= self.n)
        s = np.clip(start, 0, self.n)
        e = np.clip(end + 1, 0, self.n)
        return outside | (self.missing_before[e] - self.missing_before[s] > 0)


def month_day(text):
    month, day = text.split("/")
    return int(month), int(day)


class Relationship:
    def __init__(self, element):
        self.name = element.get("Name")
        queries = element.find("StatisticalQueries")
        seasonal = queries.find("Seasonal")
        self.season = (month_day(seasonal.findtext("From")), month_day(seasonal.findtext("To")))
        doi = queries.find("DurationOfInundation")
        self.doi = doi.get("Checked") == "true"
        self.duration = int(round(float(doi.findtext("Days") or 0)))
        self.window_type = int(doi.findtext("ComputeType/Type", "-1"))
        self.select_type = int(doi.findtext("ComputeTypeValues/Type", "-1"))
        roc = queries.find("RateOfChange")
        self.roc = roc.get("Checked") == "true"
        self.roc_on_stage = roc.findtext("Param") == "Z"
        self.roc_type = int(roc.findtext("Type"))
        self.roc_value = np.float32(roc.findtext("Value"))
        self.roc_days = int(roc.findtext("Days"))
        specs = queries.find("TimeSeriesSpecs")
        self.spec_type = int(specs.get("Type"))
        self.lookup = specs.get("Lookup") == "true"
        self.years = (specs.findtext("WaterYearRange/WaterYearFrom"), specs.findtext("WaterYearRange/WaterYearTo"))
        self.individual = specs.findtext("WaterYearIndividual")
        percent = specs.find("ExceedanceFreqPct")
        self.exceedance = percent.get("Checked") == "true"
        self.is_frequency = percent.get("IsFrequency") == "true"
        self.percent = float(percent.text) if percent.text else None
        self.prior = int(specs.findtext("PriorCritID") or -1)
        self.lookup_value = float(specs.findtext("LookupValue") or 0)


# --- Seasons -----------------------------------------------------------------------------------

def season_days(regime, relationship, water_years):
    """First and last day index of each water year's season: a season that starts in October to
    December lies in the calendar year before the water year, and one that ends on an earlier month-day
    than it starts ends in the next calendar year."""
    (from_month, from_day), (to_month, to_day) = relationship.season
    start_year = water_years - (1 if from_month >= 10 else 0)
    end_year = start_year + (1 if (to_month, to_day) < (from_month, from_day) else 0)
    first = regime.days(start_year, from_month, from_day)
    leap = (end_year % 4 == 0) & ((end_year % 100 != 0) | (end_year % 400 == 0))
    last = regime.days(end_year, to_month, np.where(leap, 29, 28) if (to_month, to_day) == (2, 29) else to_day)
    return first, last


def analysable(regime, first, last, before, after):
    return (first - before >= 0) & (last + after <= regime.n - 1) & (first < last)


def windows(first, last):
    """Start days of every season's windows, and the season each belongs to."""
    lengths = last - first + 1
    season = np.repeat(np.arange(len(first)), lengths)
    offsets = np.arange(lengths.sum()) - np.repeat(np.cumsum(lengths) - lengths, lengths)
    return first[season] + offsets, season


def window_means(values, starts, length):
    """Exact means of values[start .. start + length - 1], rounded to single precision as Quor does."""
    sums = np.concatenate([[0.0], np.cumsum(values.astype(np.float64))])
    return ((sums[starts + length] - sums[starts]) / length).astype(np.float32)


def window_minima(values, starts, length):
    view = np.lib.stride_tricks.sliding_window_view(values, length)
    return view[starts].min(axis=1)


def change_measure(change, kind):
    """The change compared with the threshold: falling, rising or absolute, at five decimals."""
    measure = np.abs(change) if kind == 0 else (change if kind == -1 else -change)
    return np.round(measure.astype(np.float64), 5)


def last_run_start(exceeds, first, last):
    """Per season, the first day of the trailing run (counted back from the last day) whose changes
    stay within the threshold: the day after the last exceeding day, or the season's first day."""
    result = np.empty(len(first), dtype=np.int64)
    for i, (s, e) in enumerate(zip(first, last)):
        hits = np.flatnonzero(exceeds[s:e + 1])
        result[i] = s + hits[-1] + 1 if len(hits) else s
    return result


# --- Queries: one value per analysed season (or per day), its water year, and missing years ---------

def query(regime, r, water_years):
    first, last = season_days(regime, r, water_years)
    if r.roc and r.doi:
        return query_moving_change(regime, r, water_years, first, last)
    if r.roc:
        return query_change(regime, r, water_years, first, last)
    if r.doi and not (r.exceedance and not r.is_frequency):
        return query_duration(regime, r, water_years, first, last)
    if r.doi or (r.exceedance and not r.is_frequency):
        return query_duration_days(regime, r, water_years, first, last, max(r.duration, 1))
    return query_plain(regime, r, water_years, first, last)


def query_plain(regime, r, water_years, first, last):
    ok = analysable(regime, first, last, 0, 0)
    first, last, years = first[ok], last[ok], water_years[ok]
    starts, season = windows(first, last)
    if r.exceedance:  # annual peaks
        flows = np.where(regime.q[starts] == MISSING, -np.inf, regime.q[starts])
        peaks = np.maximum.reduceat(flows, np.r_[0, np.cumsum(last - first + 1)[:-1]])
        return peaks.astype(np.float32), regime.z[0:0], years
    length = (last - first + 1).astype(np.float64)
    means = window_means(regime.q, first, last - first + 1)
    missing = regime.any_missing(first, last)
    if missing.all():
        raise Fails()
    mean = np.float32((means[~missing].astype(np.float64) * length[~missing]).sum() / length[~missing].sum())
    return np.array([mean]), None, None


def query_duration_days(regime, r, water_years, first, last, length):
    ok = analysable(regime, first, last, 0, length - 1)
    first, last, years = first[ok], last[ok], water_years[ok]
    starts, season = windows(first, last)
    means = window_means(regime.q, starts, length)
    missing = regime.any_missing(starts, starts + length - 1)
    missing_year = np.zeros(len(first), dtype=bool)
    np.logical_or.at(missing_year, season, missing)
    keep = ~missing_year[season]
    return means[keep], None, years[season][keep]


def query_duration(regime, r, water_years, first, last):
    h = r.duration
    ok = analysable(regime, first, last, 0, h - 1)
    first, last, years = first[ok], last[ok], water_years[ok]
    starts, season = windows(first, last)
    if r.window_type == 0:
        trials = window_minima(regime.q, starts, h)
    elif r.window_type == 4:
        trials = window_means(regime.q, starts, h)
    else:
        raise NotImplementedError(f"window statistic {r.window_type}")
    missing = regime.any_missing(starts, starts + h - 1)
    bounds = np.r_[0, np.cumsum(last - first + 1)[:-1]]
    if r.select_type == 2:
        selected = np.maximum.reduceat(trials, bounds)
    elif r.select_type == 4:
        selected = (np.add.reduceat(trials.astype(np.float64), bounds) / (last - first + 1)).astype(np.float32)
    else:
        raise NotImplementedError(f"selection {r.select_type}")
    season_missing = np.logical_or.reduceat(missing, bounds)
    return selected[~season_missing], None, years[~season_missing]


def query_change(regime, r, water_years, first, last):
    days = r.roc_days
    ok = analysable(regime, first, last, days - 1, 0)
    first, last, years = first[ok], last[ok], water_years[ok]
    measured = regime.z if r.roc_on_stage else regime.q
    change = np.full(regime.n, np.float32(0))
    change[:regime.n - days + 1] = measured[:regime.n - days + 1] - measured[days - 1:]
    exceeds = change_measure(change, r.roc_type) > np.float64(r.roc_value)
    run_start = last_run_start(exceeds, first, last)
    missing = regime.any_missing(first, last + days - 1)
    beyond = run_start > last
    flows = np.where(beyond, np.float32(0), regime.q[np.minimum(run_start, regime.n - 1)])
    stages = np.where(beyond, np.float32(0), regime.z[np.minimum(run_start, regime.n - 1)])
    return flows[~missing], stages[~missing], years[~missing]


def query_moving_change(regime, r, water_years, first, last):
    days, h = r.roc_days, r.duration
    ok = analysable(regime, first, last, days - 1, h - 1)
    first, last, years = first[ok], last[ok], water_years[ok]
    # Records 1 .. e - s + days: the window means starting on each day from the season's first on.
    starts, season = windows(first, last + days - 1)
    inside = starts + h - 1 <= regime.n - 1
    means = np.where(inside, window_means(regime.q, np.minimum(starts, regime.n - h), h), np.float32(MISSING))
    void = ~inside | regime.any_missing(starts, starts + h - 1)
    bounds = np.r_[0, np.cumsum(last + days - first)[:-1]]
    season_missing = np.logical_or.reduceat(void, bounds)
    change = np.full(len(means), np.float32(0))
    change[:len(means) - days + 1] = means[:len(means) - days + 1] - means[days - 1:]
    exceeds = change_measure(change, r.roc_type) > np.float64(r.roc_value)
    values = np.empty(len(first), dtype=np.float32)
    for i, b in enumerate(bounds):
        top = last[i] - first[i]  # 0-based index of the window on the season's last day
        hits = np.flatnonzero(exceeds[b:b + top + 1])
        if len(hits) and hits[-1] == top:
            values[i] = 0.0
        else:
            values[i] = means[b + (hits[-1] + 1 if len(hits) else 0)]
    return values[~season_missing], None, years[~season_missing]


# --- Frequency and duration analysis ------------------------------------------------------------

def percentile(values, percent, california):
    v = np.sort(values.astype(np.float64))
    n = len(v)
    q = 1.0 - percent / 100.0
    rank = 1 + n * q if california else (n + 1) * q
    k = int(np.floor(rank))
    if k < 1 or k >= n:
        raise Fails()
    return v[k - 1] + (rank - k) * (v[k] - v[k - 1])


def exceedance_of(values, level, california):
    v = np.sort(np.round(values.astype(np.float64), 5))
    n = len(v)
    position = lambda m: 1.0 - (m - 1) / n if california else 1.0 - m / (n + 1)
    if level > v[-1]:
        raise Fails()
    m = int(np.searchsorted(v, level, side="left")) + 1
    if m == 1:
        if level < v[0]:
            raise Fails()
        return position(1)
    lo, hi = v[m - 2], v[m - 1]
    if level > 1.00005 * lo and level < 0.99995 * hi:
        return position(m - 1) + (level - lo) / (hi - lo) * (position(m) - position(m - 1))
    return position(m) if level != lo else position(m - 1)


# --- Evaluation ---------------------------------------------------------------------------------

def water_years_of(regime, r, prior_year):
    if r.spec_type == 1:
        return np.arange(int(r.years[0]), int(r.years[1]) + 1)
    if r.spec_type == 2:
        return np.array([int(r.individual)])
    if r.spec_type == 3:
        if prior_year is None:
            raise Fails()
        return np.array([prior_year])
    return np.arange(regime.first_wy, regime.last_wy + 1)


def evaluate(regime, r, prior_year):
    """The value compared (flow, stage or exceedance frequency) and the water year of the record the
    analysis chose (for relationships that take their year from this one)."""
    values, stages, years = query(regime, r, water_years_of(regime, r, prior_year))
    if len(values) == 0:
        raise Fails()
    measured = stages if (r.roc and r.roc_on_stage) else values
    if not (r.exceedance or r.lookup):
        return float(np.mean(measured.astype(np.float64))), None
    california = not r.is_frequency  # the project's duration plotting position is California
    if r.lookup:
        return exceedance_of(values, r.lookup_value, california), None
    value = percentile(measured, r.percent, california)
    # The record at the nearest rank gives the water year.
    order = np.argsort(measured, kind="stable")
    n = len(measured)
    rank = 1 + n * (1 - r.percent / 100) if california else (n + 1) * (1 - r.percent / 100)
    k = int(np.floor(rank))
    chosen = order[k if rank - k >= 0.5 else k - 1]
    return value, (int(years[chosen]) if years is not None else None)


def compute(folder):
    root = ET.parse(folder / "bench.quor").getroot()
    relationships = [Relationship(element) for element in root.find("Criteria")]
    regimes = [Regime(location.findtext("Identifier"), folder / location.findtext("TimeSeriesRecordFile"))
               for location in root.findall("FileLocations")]
    results = {}
    for regime in regimes:
        chosen_years = {}
        for index, r in enumerate(relationships, start=1):
            try:
                value, year = evaluate(regime, r, chosen_years.get(r.prior))
                results[(r.name, regime.name)] = value
                chosen_years[index] = year
            except Fails:
                results[(r.name, regime.name)] = None
    return relationships, results


def compare(relationships, results, output_file):
    kinds = {r.name: r for r in relationships}
    root = ET.parse(output_file).getroot()
    differences = 0
    compared = 0
    failed = 0
    shells = [shell for shell in root.find("finalresults") if shell.tag.endswith("relationship")]
    for shell in shells:
        r = kinds[shell.findtext("name")]
        for data_set in shell.findall("dataset"):
            ours = results[(r.name, data_set.get("id"))]
            qz = data_set.find("qz")
            if data_set.get("ok") != "true":
                theirs = None
            elif r.lookup:
                theirs = float(qz.get("freq"))
            else:
                theirs = float(qz.findtext("z" if r.roc and r.roc_on_stage else "q"))
            failed += theirs is None
            compared += 1
            agree = (ours is None and theirs is None) or (
                ours is not None and theirs is not None and abs(ours - theirs) <= 1e-4 * max(1.0, abs(theirs)))
            if not agree:
                differences += 1
                print(f"{r.name} / {data_set.get('id')}: pandas {ours}, Quor {theirs}")
    print(f"{compared} values compared ({failed} that neither could evaluate), {differences} differ")
    return differences


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folder", type=pathlib.Path)
    parser.add_argument("--check", type=pathlib.Path, help="Quor's quoroutput.xml of the same project")
    options = parser.parse_args()
    start, start_cpu = time.perf_counter(), time.process_time()
    relationships, results = compute(options.folder)
    elapsed, elapsed_cpu = time.perf_counter() - start, time.process_time() - start_cpu
    print(f"pandas: {len(results)} values in {elapsed:.3f} s ({elapsed_cpu:.3f} s of CPU time)")
    if options.check:
        sys.exit(1 if compare(relationships, results, options.check) else 0)


if __name__ == "__main__":
    main()
