<?xml version="1.0" encoding="UTF-8"?>
<!-- Quor results ("quoroutput.xml"): one table and one chart per relationship, comparisons with the reference
     regime, and the confidence tracking per flow regime. Self-contained so that it can be copied beside a
     document. One precision rule everywhere: at most two decimals ('#,##0.##'), percentages included. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:math="http://exslt.org/math" extension-element-prefixes="math">
  <xsl:output method="html" encoding="UTF-8" indent="yes" doctype-system="about:legacy-compat"/>

  <xsl:variable name="results" select="/output/finalresults"/>
  <xsl:variable name="flow-units" select="$results/units/@flow"/>
  <xsl:variable name="stage-units" select="$results/units/@stage"/>
  <xsl:variable name="reference-name" select="$results/datasetinfo/dataset[@reference = '-1' or @reference = 'true'][1]/@id"/>
  <xsl:variable name="background"
                select="translate(normalize-space(/processing-instruction('quor-background-image')), '\&quot;', '/')"/>

  <xsl:template match="/">
    <html lang="en">
      <head>
        <meta name="viewport" content="width=device-width, initial-scale=1"/>
        <title>Quor results</title>
        <style>
:root { --ink: #1d2733; --muted: #5e6a78; --line: #d3dae3; --head: #edf1f6; --accent: #1f5f8b;
        --good: #17703a; --bad: #b3261e; --fail: #fdecea; }
body { margin: 0; color: var(--ink); background: #f4f6f9 center top / cover fixed;
       font: 14px/1.45 "Segoe UI", "DejaVu Sans", Helvetica, Arial, sans-serif; }
main { max-width: 1120px; margin: 0 auto; padding: 24px 32px 40px; background: rgba(255, 255, 255, 0.95); }
h1 { margin: 0 0 4px; font-size: 1.7em; color: var(--accent); }
h2 { margin: 30px 0 6px; padding-bottom: 3px; font-size: 1.25em; border-bottom: 2px solid var(--accent); }
h2 .kind { float: right; font-size: 0.7em; font-weight: normal; color: var(--muted); padding-top: 0.45em; }
.meta, .note { color: var(--muted); margin: 2px 0 10px; }
.description { margin: 4px 0; font-style: italic; }
ul.settings { margin: 4px 0 6px; padding-left: 18px; color: var(--muted); }
.table-wrap { max-width: 100%; overflow-x: auto; margin: 6px 0 14px; }
table { border-collapse: collapse; }
th, td { border: 1px solid var(--line); padding: 4px 10px; text-align: left; vertical-align: top; }
th { background: var(--head); font-weight: 600; }
th.num, td.num { text-align: right; font-variant-numeric: tabular-nums; }
td.num { white-space: nowrap; }
.missing, .quiet { color: var(--muted); font-style: italic; }
td.regime { white-space: nowrap; }
.badge { display: inline-block; margin-left: 6px; white-space: nowrap; padding: 0 7px; border-radius: 9px; font-size: 0.78em;
         background: var(--accent); color: #fff; font-style: normal; }
tr.reference td { background: #f6f9fc; }
tr.failed td { background: var(--fail); }
.failure { color: var(--bad); }
.enhance { color: var(--good); font-weight: 600; }
.degrade { color: var(--bad); font-weight: 600; }
.stars { color: #c28a00; letter-spacing: 1px; }
nav ol { margin: 4px 0 0; padding-left: 22px; columns: 2; }
a { color: var(--accent); }
svg.chart { display: block; max-width: 100%; height: auto; margin: 4px 0 12px; }
svg.chart text { font: 11px "DejaVu Sans", Helvetica, Arial, sans-serif; fill: var(--ink); }
svg.chart .axis-label { font-size: 12px; fill: var(--muted); }
svg.chart line.axis { stroke: #7b8794; }
svg.chart line.grid { stroke: #e3e8ee; }
.arrays-links { color: var(--muted); }
@page { margin: 12mm; }
@media print {
  body { background: none !important; font-size: 10pt; }
  main { max-width: none; padding: 0; background: none; }
  nav { display: none; }
  h2 { break-after: avoid; page-break-after: avoid; }
  section { break-inside: avoid; page-break-inside: avoid; }
  tr { break-inside: avoid; page-break-inside: avoid; }
  .table-wrap { overflow: visible; }
  table { width: 100%; }
  th, td { padding: 2px 5px; }
  th.num, td.num, td.regime, .badge { white-space: normal; }
  th, tr.reference td, tr.failed td, svg.chart { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
}
        </style>
        <xsl:if test="$background != ''">
          <style>body { background-image: url("<xsl:call-template name="file-url">
              <xsl:with-param name="path" select="$background"/>
            </xsl:call-template>"); }</style>
        </xsl:if>
      </head>
      <body>
        <main>
          <h1>Quor results</h1>
          <xsl:choose>
            <xsl:when test="$results">
              <xsl:apply-templates select="$results"/>
            </xsl:when>
            <xsl:otherwise>
              <p class="note">This document holds no final results.</p>
            </xsl:otherwise>
          </xsl:choose>
        </main>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="finalresults">
    <p class="meta">
      <xsl:text>Computed </xsl:text>
      <xsl:value-of select="rundate"/>
      <xsl:text> · flow in </xsl:text>
      <xsl:value-of select="$flow-units"/>
      <xsl:text>, stage in </xsl:text>
      <xsl:value-of select="$stage-units"/>
      <xsl:if test="Version/@VersionID">
        <xsl:text> · Quor </xsl:text>
        <xsl:value-of select="Version/@VersionID"/>
      </xsl:if>
    </p>
    <xsl:apply-templates select="datasetinfo"/>
    <xsl:variable name="relationships" select="TSrelationship | FQrelationship | FDrelationship"/>
    <xsl:choose>
      <xsl:when test="$relationships">
        <nav>
          <h2>Relationships</h2>
          <ol>
            <xsl:for-each select="$relationships">
              <li><a href="#{generate-id()}"><xsl:value-of select="name"/></a></li>
            </xsl:for-each>
          </ol>
        </nav>
        <xsl:apply-templates select="$relationships"/>
      </xsl:when>
      <xsl:otherwise>
        <p class="note">No relationship was evaluated.</p>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- Flow regimes with their confidence items (alternatives only). -->
  <xsl:template match="datasetinfo">
    <section>
      <h2>Flow regimes and confidence tracking</h2>
      <xsl:choose>
        <xsl:when test="not(dataset)">
          <p class="note">No flow regime was read.</p>
        </xsl:when>
        <xsl:otherwise>
          <xsl:variable name="indexes" select="dataset[item][1]/item"/>
          <div class="table-wrap">
          <table>
            <thead>
              <tr>
                <th>Flow regime</th>
                <xsl:for-each select="$indexes">
                  <th class="num">
                    <xsl:text>Index </xsl:text>
                    <xsl:value-of select="@index"/>
                    <xsl:variable name="description"
                                  select="$results/ConfTrackDesc/item[@index = current()/@index]/@description"/>
                    <xsl:if test="$description != ''">
                      <br/><span class="quiet"><xsl:value-of select="$description"/></span>
                    </xsl:if>
                  </th>
                </xsl:for-each>
              </tr>
            </thead>
            <tbody>
              <xsl:for-each select="dataset">
                <tr>
                  <xsl:if test="@reference = '-1' or @reference = 'true'">
                    <xsl:attribute name="class">reference</xsl:attribute>
                  </xsl:if>
                  <td class="regime">
                    <xsl:call-template name="regime-name"/>
                  </td>
                  <xsl:variable name="regime" select="."/>
                  <xsl:for-each select="$indexes">
                    <td class="num">
                      <xsl:call-template name="confidence-value">
                        <xsl:with-param name="item" select="$regime/item[@index = current()/@index]"/>
                      </xsl:call-template>
                    </td>
                  </xsl:for-each>
                </tr>
              </xsl:for-each>
            </tbody>
          </table>
          </div>
          <xsl:if test="$indexes">
            <p class="note">Each index is a confidence-weighted mean of the changes (%) against the reference:
              Σ (confidence stars × change × direction) ÷ count, over the relationships, in project order, that
              track both hypotheses and confidence and select the index; direction is +1 for enhance, −1 for
              degrade. The first such relationship on which any alternative shows no change (or could not be
              compared) ends the sum for that index. Positive: health enhanced, negative: degraded; n/a where no
              relationship counted.</p>
          </xsl:if>
        </xsl:otherwise>
      </xsl:choose>
    </section>
  </xsl:template>

  <xsl:template name="confidence-value">
    <xsl:param name="item"/>
    <xsl:choose>
      <xsl:when test="not($item)"><span class="quiet">—</span></xsl:when>
      <xsl:when test="$item/@value = 'n/a' or string(number($item/@value)) = 'NaN'">
        <span class="quiet"><xsl:value-of select="$item/@value"/></span>
      </xsl:when>
      <xsl:when test="number($item/@value) &gt; 0">
        <span class="enhance"><xsl:value-of select="$item/@value"/></span>
      </xsl:when>
      <xsl:when test="number($item/@value) &lt; 0">
        <span class="degrade"><xsl:value-of select="$item/@value"/></span>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$item/@value"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="regime-name">
    <xsl:value-of select="@id"/>
    <xsl:if test="@reference = '-1' or @reference = 'true'">
      <span class="badge">reference</span>
    </xsl:if>
  </xsl:template>

  <!-- One relationship: what it is, a chart of each alternative's change, then one row per flow regime. -->
  <xsl:template match="TSrelationship | FQrelationship | FDrelationship">
    <xsl:variable name="lookup" select="not(self::TSrelationship)"/>
    <xsl:variable name="results-here" select="dataset/qz"/>
    <xsl:variable name="has-stage" select="boolean($results-here/z)"/>
    <xsl:variable name="has-wy" select="boolean($results-here/@wy[. != ''])"/>
    <xsl:variable name="has-date" select="boolean($results-here/@date[. != ''])"/>
    <xsl:variable name="has-freq" select="not($lookup) and boolean($results-here/@freq[. != ''])"/>
    <xsl:variable name="has-rank" select="$lookup and boolean($results-here/@rank[. != ''])"/>
    <xsl:variable name="columns"
                  select="5 + number($lookup) + number($has-stage) + number($has-wy) + number($has-date)
                          + number($has-freq) + number($has-rank)"/>
    <xsl:variable name="reference" select="dataset[@reference = '-1' or @reference = 'true'][1]"/>
    <xsl:variable name="value-units">
      <xsl:choose>
        <xsl:when test="$lookup">% chance of exceedance</xsl:when>
        <xsl:otherwise><xsl:value-of select="$flow-units"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <section id="{generate-id()}">
      <h2>
        <xsl:value-of select="name"/>
        <span class="kind">
          <xsl:choose>
            <xsl:when test="self::FQrelationship">flow-frequency lookup</xsl:when>
            <xsl:when test="self::FDrelationship">flow-duration lookup</xsl:when>
            <xsl:otherwise>time-series relationship</xsl:otherwise>
          </xsl:choose>
        </span>
      </h2>
      <xsl:if test="normalize-space(description) != ''">
        <p class="description"><xsl:value-of select="description"/></p>
      </xsl:if>
      <xsl:apply-templates select="Options"/>
      <xsl:if test="not($lookup) and $reference/qz/@freq[. != '']">
        <p class="note">
          <xsl:text>Each value is </xsl:text>
          <xsl:call-template name="recurrence">
            <xsl:with-param name="fraction" select="$reference/qz/@freq"/>
            <xsl:with-param name="annual" select="boolean($reference/qz/@wy[. != ''])"/>
          </xsl:call-template>
          <xsl:text>.</xsl:text>
        </p>
      </xsl:if>
      <div class="table-wrap">
      <table>
        <thead>
          <tr>
            <th>Flow regime</th>
            <xsl:choose>
              <xsl:when test="$lookup">
                <th class="num">Chance of exceedance (%)</th>
                <th class="num">Flow looked up (<xsl:value-of select="$flow-units"/>)</th>
              </xsl:when>
              <xsl:otherwise>
                <th class="num">Flow (<xsl:value-of select="$flow-units"/>)</th>
              </xsl:otherwise>
            </xsl:choose>
            <xsl:if test="$has-stage"><th class="num">Stage (<xsl:value-of select="$stage-units"/>)</th></xsl:if>
            <xsl:if test="$has-wy"><th class="num">Water year</th></xsl:if>
            <xsl:if test="$has-date"><th class="num">Date</th></xsl:if>
            <xsl:if test="$has-freq"><th class="num">Chance of exceedance (%)</th></xsl:if>
            <xsl:if test="$has-rank"><th class="num">Rank</th></xsl:if>
            <th class="num">
              <xsl:text>Difference from the reference (</xsl:text>
              <xsl:choose>
                <xsl:when test="$lookup">% points</xsl:when>
                <xsl:otherwise><xsl:value-of select="$flow-units"/></xsl:otherwise>
              </xsl:choose>
              <xsl:text>)</xsl:text>
            </th>
            <th class="num">Change from the reference (%)</th>
            <th>Hypothesis</th>
          </tr>
        </thead>
        <tbody>
          <xsl:for-each select="dataset">
            <xsl:variable name="is-reference" select="@reference = '-1' or @reference = 'true'"/>
            <tr>
              <xsl:choose>
                <xsl:when test="@ok = 'false'"><xsl:attribute name="class">failed</xsl:attribute></xsl:when>
                <xsl:when test="$is-reference"><xsl:attribute name="class">reference</xsl:attribute></xsl:when>
              </xsl:choose>
              <td class="regime"><xsl:call-template name="regime-name"/></td>
              <xsl:choose>
                <xsl:when test="@ok = 'false' or not(qz)">
                  <td colspan="{$columns - 1}" class="failure">
                    <xsl:text>Evaluation failed</xsl:text>
                    <xsl:variable name="diagnostic" select="following-sibling::*[1][self::diagnostic]"/>
                    <xsl:if test="normalize-space($diagnostic) != ''">
                      <xsl:text>: </xsl:text>
                      <xsl:value-of select="$diagnostic"/>
                    </xsl:if>
                  </td>
                </xsl:when>
                <xsl:otherwise>
                  <xsl:if test="$lookup">
                    <td class="num"><xsl:call-template name="percent-of"><xsl:with-param name="fraction" select="qz/@freq"/></xsl:call-template></td>
                  </xsl:if>
                  <td class="num"><xsl:call-template name="number"><xsl:with-param name="value" select="qz/q"/></xsl:call-template></td>
                  <xsl:if test="$has-stage">
                    <td class="num">
                      <xsl:if test="qz/z">
                        <xsl:call-template name="number"><xsl:with-param name="value" select="qz/z"/></xsl:call-template>
                      </xsl:if>
                    </td>
                  </xsl:if>
                  <xsl:if test="$has-wy"><td class="num"><xsl:value-of select="qz/@wy"/></td></xsl:if>
                  <xsl:if test="$has-date"><td class="num"><xsl:value-of select="qz/@date"/></td></xsl:if>
                  <xsl:if test="$has-freq">
                    <td class="num"><xsl:call-template name="percent-of"><xsl:with-param name="fraction" select="qz/@freq"/></xsl:call-template></td>
                  </xsl:if>
                  <xsl:if test="$has-rank"><td class="num"><xsl:value-of select="qz/@rank"/></td></xsl:if>
                  <td class="num">
                    <xsl:call-template name="difference">
                      <xsl:with-param name="is-reference" select="$is-reference"/>
                      <xsl:with-param name="lookup" select="$lookup"/>
                      <xsl:with-param name="reference" select="$reference"/>
                    </xsl:call-template>
                  </td>
                  <xsl:call-template name="comparison">
                    <xsl:with-param name="is-reference" select="$is-reference"/>
                    <xsl:with-param name="lookup" select="$lookup"/>
                    <xsl:with-param name="reference" select="$reference"/>
                  </xsl:call-template>
                </xsl:otherwise>
              </xsl:choose>
            </tr>
          </xsl:for-each>
        </tbody>
      </table>
      </div>
      <xsl:call-template name="change-chart">
        <xsl:with-param name="reference" select="$reference"/>
        <xsl:with-param name="lookup" select="$lookup"/>
      </xsl:call-template>
      <xsl:if test="Options/@WriteCompArray = 'true'">
        <p class="arrays-links">
          <xsl:text>Computation arrays: </xsl:text>
          <xsl:variable name="file-name" select="translate(name, '\/:*?&quot;&lt;&gt;|', '          ')"/>
          <xsl:for-each select="dataset">
            <xsl:if test="position() &gt; 1"> · </xsl:if>
            <a href="Arrays/{@id}_{$file-name}.html"><xsl:value-of select="@id"/></a>
          </xsl:for-each>
        </p>
      </xsl:if>
    </section>
  </xsl:template>

  <!-- The signed change of this data set against the reference, in %, or '' when there is none: the
       change of the value itself, or, on a hypothesis curve, of eco-health (its sign is the delta factor). -->
  <xsl:template name="signed-change">
    <xsl:param name="lookup"/>
    <xsl:param name="reference"/>
    <xsl:variable name="options" select="../Options"/>
    <xsl:variable name="mine">
      <xsl:call-template name="compared-value"><xsl:with-param name="lookup" select="$lookup"/></xsl:call-template>
    </xsl:variable>
    <xsl:variable name="theirs">
      <xsl:for-each select="$reference">
        <xsl:call-template name="compared-value"><xsl:with-param name="lookup" select="$lookup"/></xsl:call-template>
      </xsl:for-each>
    </xsl:variable>
    <xsl:choose>
      <xsl:when test="$options/@TrackHypotheses = 'true' and normalize-space($options/EcoHealthOption) = '2'">
        <xsl:if test="@deltapercent and @deltafactor">
          <xsl:choose>
            <xsl:when test="number(@deltafactor) &lt; 0"><xsl:value-of select="-number(@deltapercent)"/></xsl:when>
            <xsl:when test="number(@deltafactor) &gt; 0"><xsl:value-of select="number(@deltapercent)"/></xsl:when>
            <xsl:otherwise>0</xsl:otherwise>
          </xsl:choose>
        </xsl:if>
      </xsl:when>
      <xsl:when test="$mine != '' and $theirs != '' and number($theirs) != 0">
        <xsl:value-of select="100 * ($mine - $theirs) div math:abs($theirs)"/>
      </xsl:when>
    </xsl:choose>
  </xsl:template>

  <!-- The value a comparison uses: the flow, or the chance of exceedance in % for a lookup; '' when missing. -->
  <xsl:template name="compared-value">
    <xsl:param name="lookup"/>
    <xsl:choose>
      <xsl:when test="@ok = 'false' or not(qz) or number(qz/q) = -901"/>
      <xsl:when test="$lookup and string(number(qz/@freq)) != 'NaN'"><xsl:value-of select="number(qz/@freq) * 100"/></xsl:when>
      <xsl:when test="not($lookup) and string(number(qz/q)) != 'NaN'"><xsl:value-of select="number(qz/q)"/></xsl:when>
    </xsl:choose>
  </xsl:template>

  <!-- A horizontal bar per alternative: its signed change against the reference, coloured by hypothesis. -->
  <xsl:template name="change-chart">
    <xsl:param name="reference"/>
    <xsl:param name="lookup"/>
    <xsl:variable name="alternatives" select="dataset[not(@reference = '-1' or @reference = 'true')]"/>
    <xsl:variable name="changes">
      <xsl:for-each select="$alternatives">
        <xsl:variable name="change">
          <xsl:call-template name="signed-change">
            <xsl:with-param name="lookup" select="$lookup"/>
            <xsl:with-param name="reference" select="$reference"/>
          </xsl:call-template>
        </xsl:variable>
        <xsl:if test="$change != ''"><xsl:value-of select="concat(math:abs($change), ' ')"/></xsl:if>
      </xsl:for-each>
    </xsl:variable>
    <xsl:if test="$alternatives and $reference">
      <xsl:variable name="largest">
        <xsl:call-template name="largest-of"><xsl:with-param name="list" select="normalize-space($changes)"/></xsl:call-template>
      </xsl:variable>
      <xsl:variable name="extent">
        <xsl:call-template name="nice-ceiling"><xsl:with-param name="value" select="$largest"/></xsl:call-template>
      </xsl:variable>
      <xsl:variable name="left" select="190"/>
      <xsl:variable name="half" select="220"/>
      <xsl:variable name="row" select="24"/>
      <xsl:variable name="height" select="count($alternatives) * $row + 46"/>
      <svg class="chart change-chart" width="{$left + 2 * $half + 70}" height="{$height}"
           viewBox="0 0 {$left + 2 * $half + 70} {$height}" role="img">
        <title>Change of each alternative against the reference <xsl:value-of select="$reference/@id"/></title>
        <xsl:call-template name="change-axis">
          <xsl:with-param name="left" select="$left"/>
          <xsl:with-param name="half" select="$half"/>
          <xsl:with-param name="top" select="$height - 40"/>
          <xsl:with-param name="extent" select="$extent"/>
        </xsl:call-template>
        <text class="axis-label y-label" x="4" y="12">Alternative</text>
        <xsl:for-each select="$alternatives">
          <xsl:variable name="y" select="(position() - 1) * $row + 16"/>
          <xsl:variable name="change">
            <xsl:call-template name="signed-change">
              <xsl:with-param name="lookup" select="$lookup"/>
              <xsl:with-param name="reference" select="$reference"/>
            </xsl:call-template>
          </xsl:variable>
          <text x="{$left - 8}" y="{$y + 14}" text-anchor="end"><xsl:value-of select="@id"/></text>
          <xsl:choose>
            <xsl:when test="$change = ''">
              <text x="{$left + $half + 6}" y="{$y + 14}" class="axis-label">no comparison</text>
            </xsl:when>
            <xsl:otherwise>
              <xsl:variable name="length" select="math:abs($change) div $extent * $half"/>
              <xsl:variable name="x">
                <xsl:choose>
                  <xsl:when test="$change &lt; 0"><xsl:value-of select="$left + $half - $length"/></xsl:when>
                  <xsl:otherwise><xsl:value-of select="$left + $half"/></xsl:otherwise>
                </xsl:choose>
              </xsl:variable>
              <xsl:variable name="colour">
                <xsl:choose>
                  <xsl:when test="@hypothesis = 'Pos'">#17703a</xsl:when>
                  <xsl:when test="@hypothesis = 'Neg'">#b3261e</xsl:when>
                  <xsl:when test="@hypothesis = 'NC'">#8a94a0</xsl:when>
                  <xsl:otherwise>#1f5f8b</xsl:otherwise>
                </xsl:choose>
              </xsl:variable>
              <rect class="bar" x="{format-number($x, '0.##')}" y="{$y + 3}" width="{format-number($length, '0.##')}" height="{$row - 8}" fill="{$colour}">
                <title><xsl:value-of select="@id"/>: <xsl:call-template name="signed-percent"><xsl:with-param name="value" select="$change"/></xsl:call-template></title>
              </rect>
              <!-- The value sits inside a long bar, so that it never runs into the regime's name. -->
              <xsl:variable name="inside" select="$length &gt; 70"/>
              <text y="{$y + 14}">
                <xsl:attribute name="x">
                  <xsl:choose>
                    <xsl:when test="($change &lt; 0) = $inside"><xsl:value-of select="format-number($x + 4, '0.##')"/></xsl:when>
                    <xsl:when test="$inside"><xsl:value-of select="format-number($x + $length - 4, '0.##')"/></xsl:when>
                    <xsl:otherwise><xsl:value-of select="format-number($x - 4, '0.##')"/></xsl:otherwise>
                  </xsl:choose>
                </xsl:attribute>
                <xsl:choose>
                  <xsl:when test="$inside and $change &gt;= 0"><xsl:attribute name="text-anchor">end</xsl:attribute></xsl:when>
                  <xsl:when test="not($inside) and $change &lt; 0"><xsl:attribute name="text-anchor">end</xsl:attribute></xsl:when>
                  <xsl:when test="not($inside)"><xsl:attribute name="x"><xsl:value-of select="format-number($x + $length + 4, '0.##')"/></xsl:attribute></xsl:when>
                </xsl:choose>
                <xsl:if test="$inside"><xsl:attribute name="style">fill: #fff</xsl:attribute></xsl:if>
                <xsl:call-template name="signed-percent"><xsl:with-param name="value" select="$change"/></xsl:call-template>
              </text>
            </xsl:otherwise>
          </xsl:choose>
        </xsl:for-each>
      </svg>
    </xsl:if>
  </xsl:template>

  <!-- The change axis: ticks at -extent, -extent/2, 0, extent/2 and extent, and its label. -->
  <xsl:template name="change-axis">
    <xsl:param name="left"/>
    <xsl:param name="half"/>
    <xsl:param name="top"/>
    <xsl:param name="extent"/>
    <line class="axis" x1="{$left}" y1="{$top}" x2="{$left + 2 * $half}" y2="{$top}"/>
    <line class="axis" x1="{$left + $half}" y1="8" x2="{$left + $half}" y2="{$top}"/>
    <xsl:call-template name="change-tick">
      <xsl:with-param name="x" select="$left"/><xsl:with-param name="top" select="$top"/><xsl:with-param name="value" select="-$extent"/>
    </xsl:call-template>
    <xsl:call-template name="change-tick">
      <xsl:with-param name="x" select="$left + $half div 2"/><xsl:with-param name="top" select="$top"/><xsl:with-param name="value" select="-$extent div 2"/>
    </xsl:call-template>
    <xsl:call-template name="change-tick">
      <xsl:with-param name="x" select="$left + $half"/><xsl:with-param name="top" select="$top"/><xsl:with-param name="value" select="0"/>
    </xsl:call-template>
    <xsl:call-template name="change-tick">
      <xsl:with-param name="x" select="$left + 1.5 * $half"/><xsl:with-param name="top" select="$top"/><xsl:with-param name="value" select="$extent div 2"/>
    </xsl:call-template>
    <xsl:call-template name="change-tick">
      <xsl:with-param name="x" select="$left + 2 * $half"/><xsl:with-param name="top" select="$top"/><xsl:with-param name="value" select="$extent"/>
    </xsl:call-template>
    <text class="axis-label x-label" x="{$left + $half}" y="{$top + 34}" text-anchor="middle">
      <xsl:text>Change against the reference </xsl:text>
      <xsl:value-of select="$reference-name"/>
      <xsl:text> (%) · ▲ enhance ▼ degrade by colour</xsl:text>
    </text>
  </xsl:template>

  <xsl:template name="change-tick">
    <xsl:param name="x"/>
    <xsl:param name="top"/>
    <xsl:param name="value"/>
    <line class="axis" x1="{$x}" y1="{$top}" x2="{$x}" y2="{$top + 4}"/>
    <text x="{$x}" y="{$top + 16}" text-anchor="middle">
      <xsl:call-template name="signed-number"><xsl:with-param name="value" select="$value"/></xsl:call-template>
    </text>
  </xsl:template>

  <!-- The largest number of a blank-separated list (0 for an empty one). -->
  <xsl:template name="largest-of">
    <xsl:param name="list"/>
    <xsl:param name="largest" select="0"/>
    <xsl:choose>
      <xsl:when test="$list = ''"><xsl:value-of select="$largest"/></xsl:when>
      <xsl:otherwise>
        <xsl:variable name="first">
          <xsl:choose>
            <xsl:when test="contains($list, ' ')"><xsl:value-of select="substring-before($list, ' ')"/></xsl:when>
            <xsl:otherwise><xsl:value-of select="$list"/></xsl:otherwise>
          </xsl:choose>
        </xsl:variable>
        <xsl:call-template name="largest-of">
          <xsl:with-param name="list" select="substring-after($list, ' ')"/>
          <xsl:with-param name="largest">
            <xsl:choose>
              <xsl:when test="number($first) &gt; number($largest)"><xsl:value-of select="$first"/></xsl:when>
              <xsl:otherwise><xsl:value-of select="$largest"/></xsl:otherwise>
            </xsl:choose>
          </xsl:with-param>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The smallest of 1, 2 or 5 times a power of ten that is at least the value (1 for 0). -->
  <xsl:template name="nice-ceiling">
    <xsl:param name="value"/>
    <xsl:choose>
      <xsl:when test="not($value &gt; 0)">1</xsl:when>
      <xsl:otherwise>
        <xsl:variable name="power" select="math:power(10, floor(math:log($value) div math:log(10)))"/>
        <xsl:choose>
          <xsl:when test="$value &lt;= $power">
            <xsl:value-of select="$power"/>
          </xsl:when>
          <xsl:when test="$value &lt;= 2 * $power"><xsl:value-of select="2 * $power"/></xsl:when>
          <xsl:when test="$value &lt;= 5 * $power"><xsl:value-of select="5 * $power"/></xsl:when>
          <xsl:otherwise><xsl:value-of select="10 * $power"/></xsl:otherwise>
        </xsl:choose>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- "the 4-year high flow (25 % chance of exceedance each year)" or, above 50 %, the low-flow
       (non-exceedance) recurrence; a flow-duration value is exceeded a share of the days. -->
  <xsl:template name="recurrence">
    <xsl:param name="fraction"/>
    <xsl:param name="annual"/>
    <xsl:variable name="percent" select="100 * $fraction"/>
    <xsl:choose>
      <xsl:when test="not($annual)">
        <xsl:text>the flow exceeded on </xsl:text>
        <xsl:value-of select="format-number($percent, '#,##0.##')"/>
        <xsl:text> % of the days (flow duration)</xsl:text>
      </xsl:when>
      <xsl:when test="$percent &gt; 50 and $percent &lt; 100">
        <xsl:text>the </xsl:text>
        <xsl:value-of select="format-number(100 div (100 - $percent), '#,##0.##')"/>
        <xsl:text>-year low flow (not exceeded in </xsl:text>
        <xsl:value-of select="format-number(100 - $percent, '#,##0.##')"/>
        <xsl:text> % of the years; </xsl:text>
        <xsl:value-of select="format-number($percent, '#,##0.##')"/>
        <xsl:text> % chance of exceedance each year)</xsl:text>
      </xsl:when>
      <xsl:when test="$percent &gt; 0 and $percent &lt;= 50">
        <xsl:text>the </xsl:text>
        <xsl:value-of select="format-number(100 div $percent, '#,##0.##')"/>
        <xsl:text>-year high flow (</xsl:text>
        <xsl:value-of select="format-number($percent, '#,##0.##')"/>
        <xsl:text> % chance of exceedance each year)</xsl:text>
      </xsl:when>
      <xsl:otherwise>
        <xsl:text>the flow with </xsl:text>
        <xsl:value-of select="format-number($percent, '#,##0.##')"/>
        <xsl:text> % chance of exceedance each year</xsl:text>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The relationship's options said in words. -->
  <xsl:template match="Options">
    <ul class="settings">
      <li>
        <xsl:choose>
          <xsl:when test="@TrackHypotheses = 'true'">
            <xsl:text>Hypothesis tracking: </xsl:text>
            <xsl:choose>
              <xsl:when test="normalize-space(EcoHealthOption) = '1'">added flow enhances health</xsl:when>
              <xsl:when test="normalize-space(EcoHealthOption) = '-1'">added flow diminishes ecosystem health</xsl:when>
              <xsl:when test="normalize-space(EcoHealthOption) = '2'">health follows the hypothesis curve</xsl:when>
              <xsl:otherwise>no eco-health direction chosen</xsl:otherwise>
            </xsl:choose>
          </xsl:when>
          <xsl:otherwise>Hypotheses not tracked</xsl:otherwise>
        </xsl:choose>
      </li>
      <li>
        <xsl:text>Confidence rating </xsl:text>
        <xsl:variable name="stars" select="number(normalize-space(Confidence))"/>
        <span class="stars" title="{$stars} of 5">
          <xsl:value-of select="concat(substring('★★★★★', 1, $stars), substring('☆☆☆☆☆', 1, 5 - $stars))"/>
        </span>
        <xsl:if test="@TrackConfidence = 'true'">
          <xsl:text>; confidence tracked for index </xsl:text>
          <xsl:variable name="selected" select="translate(IndexesSelected, 'abcdefghijklmnopqrstuvwxyz', 'ABCDEFGHIJKLMNOPQRSTUVWXYZ')"/>
          <xsl:choose>
            <xsl:when test="normalize-space($selected) = ''">(none selected)</xsl:when>
            <xsl:otherwise><xsl:value-of select="normalize-space($selected)"/></xsl:otherwise>
          </xsl:choose>
        </xsl:if>
      </li>
    </ul>
  </xsl:template>

  <xsl:template name="difference">
    <xsl:param name="is-reference"/>
    <xsl:param name="lookup"/>
    <xsl:param name="reference"/>
    <xsl:variable name="mine">
      <xsl:choose>
        <xsl:when test="$lookup"><xsl:value-of select="number(qz/@freq) * 100"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="number(qz/q)"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="theirs">
      <xsl:choose>
        <xsl:when test="$lookup"><xsl:value-of select="number($reference/qz/@freq) * 100"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="number($reference/qz/q)"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:choose>
      <xsl:when test="$is-reference"><span class="quiet">—</span></xsl:when>
      <xsl:when test="not($reference/qz) or string(number($mine)) = 'NaN' or string(number($theirs)) = 'NaN'
                      or number(qz/q) = -901 or number($reference/qz/q) = -901">
        <span class="quiet">n/a</span>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="signed-number"><xsl:with-param name="value" select="$mine - $theirs"/></xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- "Change" (signed, with its direction) and "Hypothesis" cells. -->
  <xsl:template name="comparison">
    <xsl:param name="is-reference"/>
    <xsl:param name="lookup"/>
    <xsl:param name="reference"/>
    <xsl:variable name="change">
      <xsl:call-template name="signed-change">
        <xsl:with-param name="lookup" select="$lookup"/>
        <xsl:with-param name="reference" select="$reference"/>
      </xsl:call-template>
    </xsl:variable>
    <td class="num">
      <xsl:choose>
        <xsl:when test="$is-reference"><span class="quiet">—</span></xsl:when>
        <xsl:when test="$change != ''">
          <xsl:call-template name="signed-percent"><xsl:with-param name="value" select="$change"/></xsl:call-template>
          <span class="quiet">
            <xsl:choose>
              <xsl:when test="../Options/@TrackHypotheses = 'true' and normalize-space(../Options/EcoHealthOption) = '2'">
                <xsl:choose>
                  <xsl:when test="$change &gt; 0"> eco-health higher</xsl:when>
                  <xsl:when test="$change &lt; 0"> eco-health lower</xsl:when>
                </xsl:choose>
              </xsl:when>
              <xsl:when test="$change &gt; 0"> higher</xsl:when>
              <xsl:when test="$change &lt; 0"> lower</xsl:when>
              <xsl:otherwise> same</xsl:otherwise>
            </xsl:choose>
          </span>
        </xsl:when>
        <xsl:otherwise><span class="quiet">—</span></xsl:otherwise>
      </xsl:choose>
    </td>
    <td>
      <xsl:choose>
        <xsl:when test="$is-reference"><span class="quiet">reference</span></xsl:when>
        <xsl:when test="@hypothesis = 'Pos'"><span class="enhance">▲ enhance</span></xsl:when>
        <xsl:when test="@hypothesis = 'Neg'"><span class="degrade">▼ degrade</span></xsl:when>
        <xsl:when test="@hypothesis = 'NC'">no change</xsl:when>
        <xsl:when test="@hypothesis = 'n/a'"><span class="quiet">not tracked</span></xsl:when>
        <xsl:otherwise><span class="quiet">not compared (missing value)</span></xsl:otherwise>
      </xsl:choose>
    </td>
  </xsl:template>

  <!-- "+3.21 %", "−33.95 %": the precision rule with an explicit sign. -->
  <xsl:template name="signed-percent">
    <xsl:param name="value"/>
    <xsl:call-template name="signed-number"><xsl:with-param name="value" select="$value"/></xsl:call-template>
    <xsl:text> %</xsl:text>
  </xsl:template>

  <xsl:template name="signed-number">
    <xsl:param name="value"/>
    <xsl:choose>
      <xsl:when test="number($value) = 0">0</xsl:when>
      <xsl:otherwise><xsl:value-of select="format-number($value, '+#,##0.##;−#,##0.##')"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="number">
    <xsl:param name="value"/>
    <xsl:choose>
      <xsl:when test="normalize-space($value) = '' or number($value) = -901">
        <span class="missing">missing</span>
      </xsl:when>
      <xsl:when test="string(number($value)) = 'NaN'"><xsl:value-of select="$value"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="format-number($value, '#,##0.##')"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="percent-of">
    <xsl:param name="fraction"/>
    <xsl:choose>
      <xsl:when test="normalize-space($fraction) = '' or number($fraction) = -901">
        <span class="missing">missing</span>
      </xsl:when>
      <xsl:when test="string(number($fraction)) = 'NaN'"><xsl:value-of select="$fraction"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="format-number($fraction * 100, '#,##0.##')"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A picture path as a URL: old-platform drive paths become file URLs. -->
  <xsl:template name="file-url">
    <xsl:param name="path"/>
    <xsl:if test="substring($path, 2, 1) = ':'">file:///</xsl:if>
    <xsl:value-of select="$path"/>
  </xsl:template>
</xsl:stylesheet>
