<?xml version="1.0" encoding="UTF-8"?>
<!-- Quor computation arrays: the final result, the ranked frequency or duration table with the selected row
     marked, drawn as a curve on a normal-probability exceedance axis, the annual series as a chart, and per
     season the daily values, trial windows, changes and results. Self-contained so that it can be copied
     beside a document. One precision rule with the other pages: at most two decimals. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:math="http://exslt.org/math" extension-element-prefixes="math">
  <xsl:output method="html" encoding="UTF-8" indent="yes" doctype-system="about:legacy-compat"/>

  <!-- Change queries on stage hold the stage first and the flow second. -->
  <xsl:variable name="first-label">
    <xsl:choose><xsl:when test="/arrays/criterion[1]/options/@parmselection = 'Z'">Stage</xsl:when><xsl:otherwise>Flow</xsl:otherwise></xsl:choose>
  </xsl:variable>
  <xsl:variable name="second-label">
    <xsl:choose><xsl:when test="/arrays/criterion[1]/options/@parmselection = 'Z'">Flow</xsl:when><xsl:otherwise>Stage</xsl:otherwise></xsl:choose>
  </xsl:variable>
  <!-- The units are the project's, which the results document beside the Arrays folder names. -->
  <xsl:variable name="units" select="document('../quoroutput.xml', /)/output/finalresults/units"/>
  <xsl:variable name="flow-units">
    <xsl:choose><xsl:when test="$units/@flow != ''"><xsl:value-of select="$units/@flow"/></xsl:when><xsl:otherwise>flow units</xsl:otherwise></xsl:choose>
  </xsl:variable>
  <xsl:variable name="stage-units">
    <xsl:choose><xsl:when test="$units/@stage != ''"><xsl:value-of select="$units/@stage"/></xsl:when><xsl:otherwise>stage units</xsl:otherwise></xsl:choose>
  </xsl:variable>
  <xsl:variable name="first-units">
    <xsl:choose><xsl:when test="$first-label = 'Stage'"><xsl:value-of select="$stage-units"/></xsl:when><xsl:otherwise><xsl:value-of select="$flow-units"/></xsl:otherwise></xsl:choose>
  </xsl:variable>
  <xsl:variable name="second-units">
    <xsl:choose><xsl:when test="$second-label = 'Stage'"><xsl:value-of select="$stage-units"/></xsl:when><xsl:otherwise><xsl:value-of select="$flow-units"/></xsl:otherwise></xsl:choose>
  </xsl:variable>
  <xsl:variable name="background"
                select="translate(normalize-space(/processing-instruction('quor-background-image')), '\&quot;', '/')"/>

  <xsl:template match="/">
    <html lang="en">
      <head>
        <meta name="viewport" content="width=device-width, initial-scale=1"/>
        <title>
          <xsl:text>Quor computation arrays</xsl:text>
          <xsl:for-each select="/arrays/criterion[1]">: <xsl:value-of select="@name"/> – <xsl:value-of select="@qzdata"/></xsl:for-each>
        </title>
        <style>
:root { --ink: #1d2733; --muted: #5e6a78; --line: #d3dae3; --head: #edf1f6; --accent: #1f5f8b; --bad: #b3261e;
        --mark: #fff3c4; }
body { margin: 0; color: var(--ink); background: #f4f6f9 center top / cover fixed;
       font: 14px/1.45 "Segoe UI", "DejaVu Sans", Helvetica, Arial, sans-serif; }
main { max-width: 1120px; margin: 0 auto; padding: 24px 32px 40px; background: rgba(255, 255, 255, 0.95); }
h1 { margin: 0 0 4px; font-size: 1.7em; color: var(--accent); }
h2 { margin: 30px 0 6px; padding-bottom: 3px; font-size: 1.25em; border-bottom: 2px solid var(--accent); }
h3 { margin: 22px 0 4px; font-size: 1.08em; }
.meta, .note { color: var(--muted); margin: 2px 0 10px; }
.table-wrap { max-width: 100%; overflow-x: auto; margin: 6px 0 14px; }
table { border-collapse: collapse; }
svg.chart { display: block; max-width: 100%; height: auto; margin: 4px 0 12px; }
.charts { display: flex; flex-wrap: wrap; gap: 0 16px; align-items: flex-start; }
svg.chart text { font: 11px "DejaVu Sans", Helvetica, Arial, sans-serif; fill: var(--ink); }
svg.chart .axis-label { font-size: 12px; fill: var(--muted); }
svg.chart line.axis { stroke: #7b8794; }
svg.chart line.grid { stroke: #e3e8ee; }
@page { margin: 12mm; }
th, td { border: 1px solid var(--line); padding: 3px 9px; text-align: left; vertical-align: top; }
th { background: var(--head); font-weight: 600; }
th.num, td.num { text-align: right; font-variant-numeric: tabular-nums; }
td.num { white-space: nowrap; }
.missing, .quiet { color: var(--muted); font-style: italic; }
.warning { color: var(--bad); }
tr.selected td { background: var(--mark); font-weight: 600; }
.marker { color: var(--accent); font-weight: 600; white-space: nowrap; }
tr.beyond td { color: var(--muted); }
.season-tables { display: flex; flex-wrap: wrap; gap: 0 22px; align-items: flex-start; }
.season-tables table { margin-top: 2px; }
.season-tables caption { text-align: left; font-weight: 600; padding: 2px 0; }
@media print {
  body { background: none !important; font-size: 9.5pt; }
  main { max-width: none; padding: 0; background: none; }
  h2, h3 { break-after: avoid; page-break-after: avoid; }
  tr { break-inside: avoid; page-break-inside: avoid; }
  .table-wrap { overflow: visible; }
  th.num, td.num { white-space: normal; }
  th, tr.selected td, svg.chart { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
}
        </style>
        <xsl:if test="$background != ''">
          <style>body { background-image: url("<xsl:if test="substring($background, 2, 1) = ':'">file:///</xsl:if>
              <xsl:value-of select="$background"/>"); }</style>
        </xsl:if>
      </head>
      <body>
        <main>
          <xsl:choose>
            <xsl:when test="/arrays/criterion"><xsl:apply-templates select="/arrays/criterion"/></xsl:when>
            <xsl:otherwise>
              <h1>Quor computation arrays</h1>
              <p class="note">This document holds no computation arrays.</p>
            </xsl:otherwise>
          </xsl:choose>
          <xsl:for-each select="/arrays/comment()[starts-with(normalize-space(.), 'concluding')]">
            <p class="note"><xsl:value-of select="substring-after(normalize-space(.), 'concluding: ')"/></p>
          </xsl:for-each>
        </main>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="criterion">
    <xsl:variable name="has-stage" select="boolean(.//value2 | .//z | .//val2)"/>
    <h1><xsl:value-of select="@name"/></h1>
    <p class="meta">
      <xsl:text>Computation arrays of flow regime </xsl:text>
      <strong><xsl:value-of select="@qzdata"/></strong>
      <xsl:if test="@project != ''"> · project <xsl:value-of select="@project"/></xsl:if>
      <xsl:if test="@computed != ''"> · computed <xsl:value-of select="@computed"/></xsl:if>
      <xsl:text> · </xsl:text><a href="../quoroutput.html">all results</a>
    </p>
    <xsl:if test="normalize-space(@missingwy) != ''">
      <p class="warning">Missing water years: <xsl:value-of select="@missingwy"/></p>
    </xsl:if>
    <xsl:apply-templates select="options"/>

    <h2>Result</h2>
    <xsl:choose>
      <xsl:when test="result">
        <div class="table-wrap"><table>
          <thead>
            <tr>
              <th class="num">Flow (<xsl:value-of select="$flow-units"/>)</th>
              <xsl:if test="$has-stage"><th class="num">Stage (<xsl:value-of select="$stage-units"/>)</th></xsl:if>
              <th class="num">Water year</th><th class="num">Date</th><th class="num">Rank</th>
              <th class="num">Chance of exceedance (%)</th><th class="num">Eco value</th>
            </tr>
          </thead>
          <tbody>
            <xsl:for-each select="result">
              <tr>
                <td class="num"><xsl:call-template name="number"><xsl:with-param name="value" select="q"/></xsl:call-template></td>
                <xsl:if test="$has-stage">
                  <td class="num"><xsl:call-template name="number"><xsl:with-param name="value" select="z"/></xsl:call-template></td>
                </xsl:if>
                <td class="num"><xsl:value-of select="@wy"/></td>
                <td class="num"><xsl:value-of select="@date"/></td>
                <td class="num"><xsl:value-of select="@rank"/></td>
                <td class="num"><xsl:call-template name="fraction"><xsl:with-param name="value" select="@freq"/></xsl:call-template></td>
                <td class="num"><xsl:if test="@ecovalue"><xsl:call-template name="number"><xsl:with-param name="value" select="@ecovalue"/></xsl:call-template></xsl:if></td>
              </tr>
            </xsl:for-each>
          </tbody>
        </table></div>
      </xsl:when>
      <xsl:otherwise><p class="note">No result was recorded.</p></xsl:otherwise>
    </xsl:choose>

    <xsl:apply-templates select="freqanalysis | duranalysis">
      <xsl:with-param name="has-stage" select="$has-stage"/>
    </xsl:apply-templates>
    <xsl:apply-templates select="annual">
      <xsl:with-param name="has-stage" select="$has-stage"/>
    </xsl:apply-templates>
    <xsl:if test="season">
      <h2>Seasons</h2>
      <xsl:apply-templates select="season">
        <xsl:with-param name="has-stage" select="$has-stage"/>
      </xsl:apply-templates>
    </xsl:if>
  </xsl:template>

  <xsl:template match="options">
    <p class="meta">
      <xsl:choose>
        <xsl:when test="@parmselection != ''">
          <xsl:text>Rate of change: </xsl:text>
          <xsl:choose>
            <xsl:when test="@calctype = '1'">rising</xsl:when>
            <xsl:when test="@calctype = '-1'">falling</xsl:when>
            <xsl:when test="@calctype = '0'">absolute change</xsl:when>
            <xsl:otherwise>direction <xsl:value-of select="@calctype"/></xsl:otherwise>
          </xsl:choose>
          <xsl:text>, measured on </xsl:text>
          <xsl:choose>
            <xsl:when test="@parmselection = 'Z'">stage</xsl:when>
            <xsl:otherwise>flow</xsl:otherwise>
          </xsl:choose>
        </xsl:when>
        <xsl:when test="../duranalysis">
          <xsl:text>Duration windows: the mean daily flow of each window, one value per start day</xsl:text>
        </xsl:when>
        <xsl:when test="@calctype != ''">
          <xsl:text>Duration windows: the </xsl:text>
          <xsl:choose>
            <xsl:when test="@calctype = '0'">minimum</xsl:when>
            <xsl:when test="@calctype = '1'">median</xsl:when>
            <xsl:when test="@calctype = '2'">maximum</xsl:when>
            <xsl:when test="@calctype = '3'">user-defined percentile</xsl:when>
            <xsl:when test="@calctype = '4'">mean</xsl:when>
            <xsl:otherwise>statistic <xsl:value-of select="@calctype"/></xsl:otherwise>
          </xsl:choose>
          <xsl:text> of the daily flows inside each window (calculation type </xsl:text>
          <xsl:value-of select="@calctype"/>
          <xsl:text>)</xsl:text>
        </xsl:when>
      </xsl:choose>
    </p>
  </xsl:template>

  <!-- The ranked table; the row the result was taken from carries sel = -1. -->
  <xsl:template match="freqanalysis | duranalysis">
    <xsl:param name="has-stage"/>
    <h2>
      <xsl:choose>
        <xsl:when test="self::freqanalysis">Frequency analysis</xsl:when>
        <xsl:otherwise>Duration analysis</xsl:otherwise>
      </xsl:choose>
    </h2>
    <p class="meta">
      <xsl:text>Plotting position: </xsl:text>
      <xsl:choose>
        <xsl:when test="@pp = '-1'">California</xsl:when>
        <xsl:when test="@pp = '0'">Weibull</xsl:when>
        <xsl:when test="@pp = '1'">median (asymmetric)</xsl:when>
        <xsl:when test="@pp = '2'">normal</xsl:when>
        <xsl:when test="@pp = '3'">Gumbel</xsl:when>
        <xsl:when test="@pp = '4'">Beard</xsl:when>
        <xsl:when test="@pp = '5'">discrete</xsl:when>
        <xsl:when test="@pp = '6'">Cunnane</xsl:when>
        <xsl:when test="@pp = '7'">median</xsl:when>
        <xsl:otherwise>type <xsl:value-of select="@pp"/></xsl:otherwise>
      </xsl:choose>
      <xsl:if test="@mean = 'true'"> · mean requested</xsl:if>
      <xsl:if test="@lookup = 'true'"> · reverse lookup</xsl:if>
    </p>
    <div class="charts">
      <xsl:call-template name="exceedance-chart"/>
      <xsl:for-each select="../annual[1]"><xsl:call-template name="annual-chart"/></xsl:for-each>
    </div>
    <div class="table-wrap"><table>
      <thead>
        <tr>
          <th class="num">Rank</th>
          <th class="num">Flow (<xsl:value-of select="$flow-units"/>)</th>
          <xsl:if test="$has-stage"><th class="num">Stage (<xsl:value-of select="$stage-units"/>)</th></xsl:if>
          <th class="num">
            <xsl:choose>
              <xsl:when test="self::freqanalysis">Water year</xsl:when>
              <xsl:otherwise>Date</xsl:otherwise>
            </xsl:choose>
          </th>
          <th class="num">Chance of exceedance (%)</th>
          <th></th>
        </tr>
      </thead>
      <tbody>
        <xsl:for-each select="value">
          <xsl:variable name="selected" select="number(@sel) = -1"/>
          <tr>
            <xsl:if test="$selected"><xsl:attribute name="class">selected</xsl:attribute></xsl:if>
            <td class="num">
              <xsl:choose>
                <xsl:when test="normalize-space(@rank) != ''"><xsl:value-of select="@rank"/></xsl:when>
                <xsl:when test="number(@freq) &lt; 0">mean</xsl:when>
                <xsl:otherwise>–</xsl:otherwise>
              </xsl:choose>
            </td>
            <td class="num"><xsl:call-template name="number"><xsl:with-param name="value" select="q"/></xsl:call-template></td>
            <xsl:if test="$has-stage">
              <td class="num"><xsl:call-template name="number"><xsl:with-param name="value" select="z"/></xsl:call-template></td>
            </xsl:if>
            <td class="num">
              <xsl:choose>
                <xsl:when test="@wy"><xsl:value-of select="@wy"/></xsl:when>
                <xsl:otherwise><xsl:value-of select="@date"/></xsl:otherwise>
              </xsl:choose>
            </td>
            <td class="num">
              <xsl:choose>
                <xsl:when test="number(@freq) &lt; 0"><span class="quiet">mean</span></xsl:when>
                <xsl:otherwise><xsl:call-template name="fraction"><xsl:with-param name="value" select="@freq"/></xsl:call-template></xsl:otherwise>
              </xsl:choose>
            </td>
            <td>
              <xsl:if test="$selected">
                <span class="marker">◀ selected</span>
                <xsl:if test="normalize-space(@rank) = '' and not(number(@freq) &lt; 0)">
                  <span class="quiet"> (interpolated)</span>
                </xsl:if>
              </xsl:if>
            </td>
          </tr>
        </xsl:for-each>
      </tbody>
    </table></div>
  </xsl:template>

  <xsl:template match="annual">
    <xsl:param name="has-stage"/>
    <h2>Annual series</h2>
    <xsl:if test="not(../freqanalysis | ../duranalysis)"><xsl:call-template name="annual-chart"/></xsl:if>
    <div class="table-wrap"><table>
      <thead>
        <tr>
          <th class="num">Water year</th><th class="num">Date</th><th class="num">Flow (<xsl:value-of select="$flow-units"/>)</th>
          <xsl:if test="$has-stage"><th class="num">Stage (<xsl:value-of select="$stage-units"/>)</th></xsl:if>
        </tr>
      </thead>
      <tbody>
        <xsl:for-each select="value">
          <tr>
            <td class="num"><xsl:value-of select="@wy"/></td>
            <td class="num"><xsl:value-of select="@date"/></td>
            <td class="num"><xsl:call-template name="number"><xsl:with-param name="value" select="."/></xsl:call-template></td>
            <xsl:if test="$has-stage">
              <td class="num">
                <xsl:call-template name="number">
                  <xsl:with-param name="value" select="following-sibling::*[1][self::value2]"/>
                </xsl:call-template>
              </td>
            </xsl:if>
          </tr>
        </xsl:for-each>
      </tbody>
    </table></div>
  </xsl:template>

  <!-- One season: its result first, then the trial windows, the changes and the daily values side by side. -->
  <xsl:template match="season">
    <xsl:param name="has-stage"/>
    <h3>
      <xsl:text>Water year </xsl:text>
      <xsl:value-of select="@wy"/>
    </h3>
    <p class="meta">
      <xsl:apply-templates select="result | average | peak" mode="season-result"/>
      <xsl:if test="@ecovalue != ''">
        <xsl:text> · eco value </xsl:text><xsl:value-of select="@ecovalue"/>
        <xsl:if test="number(@percent) != -901"> (<xsl:value-of select="@percent"/> % against the reference)</xsl:if>
      </xsl:if>
    </p>
    <div class="season-tables">
      <xsl:if test="trial">
        <table>
          <caption>Trials</caption>
          <thead><tr><th class="num">Window from</th><th class="num">Value (<xsl:value-of select="$first-units"/>)</th></tr></thead>
          <tbody>
            <xsl:for-each select="trial">
              <tr>
                <td class="num"><xsl:value-of select="@end"/></td>
                <td class="num"><xsl:call-template name="number"><xsl:with-param name="value" select="."/></xsl:call-template></td>
              </tr>
            </xsl:for-each>
          </tbody>
        </table>
      </xsl:if>
      <xsl:if test="delta">
        <table>
          <caption>Changes</caption>
          <thead><tr><th class="num">Window from</th><th class="num">Change (<xsl:value-of select="$first-units"/>)</th></tr></thead>
          <tbody>
            <xsl:for-each select="delta">
              <tr>
                <td class="num"><xsl:value-of select="@end"/></td>
                <td class="num"><xsl:call-template name="number"><xsl:with-param name="value" select="."/></xsl:call-template></td>
              </tr>
            </xsl:for-each>
          </tbody>
        </table>
      </xsl:if>
      <xsl:if test="value">
        <table>
          <caption>Daily values</caption>
          <thead>
            <tr>
              <th class="num">Date</th><th class="num"><xsl:value-of select="$first-label"/> (<xsl:value-of select="$first-units"/>)</th>
              <xsl:if test="value2"><th class="num"><xsl:value-of select="$second-label"/> (<xsl:value-of select="$second-units"/>)</th></xsl:if>
              <th></th>
            </tr>
          </thead>
          <tbody>
            <xsl:for-each select="value">
              <tr>
                <xsl:if test="@beyond = 'true'"><xsl:attribute name="class">beyond</xsl:attribute></xsl:if>
                <td class="num"><xsl:value-of select="@date"/></td>
                <td class="num"><xsl:call-template name="number"><xsl:with-param name="value" select="."/></xsl:call-template></td>
                <xsl:if test="../value2">
                  <td class="num">
                    <xsl:variable name="second" select="following-sibling::*[1][self::value2]"/>
                    <xsl:if test="$second">
                      <xsl:call-template name="number"><xsl:with-param name="value" select="$second"/></xsl:call-template>
                    </xsl:if>
                  </td>
                </xsl:if>
                <td><xsl:if test="@beyond = 'true'"><span class="quiet">after the season</span></xsl:if></td>
              </tr>
            </xsl:for-each>
          </tbody>
        </table>
      </xsl:if>
    </div>
  </xsl:template>

  <xsl:template match="result" mode="season-result">
    <xsl:text>Season result </xsl:text>
    <strong><xsl:call-template name="number"><xsl:with-param name="value" select="val1"/></xsl:call-template></strong>
    <xsl:if test="val2">
      <xsl:text> (</xsl:text>
      <xsl:value-of select="translate($second-label, 'FS', 'fs')"/>
      <xsl:text> </xsl:text>
      <xsl:call-template name="number"><xsl:with-param name="value" select="val2"/></xsl:call-template>
      <xsl:text>)</xsl:text>
    </xsl:if>
    <xsl:if test="val1/@date != ''"> on <xsl:value-of select="val1/@date"/></xsl:if>
  </xsl:template>

  <xsl:template match="average | peak" mode="season-result">
    <xsl:if test="preceding-sibling::result"> · </xsl:if>
    <xsl:choose>
      <xsl:when test="self::peak">Peak flow </xsl:when>
      <xsl:otherwise>Mean flow </xsl:otherwise>
    </xsl:choose>
    <strong><xsl:call-template name="number"><xsl:with-param name="value" select="q"/></xsl:call-template></strong>
    <xsl:if test="z">
      <xsl:text>, stage </xsl:text>
      <xsl:call-template name="number"><xsl:with-param name="value" select="z"/></xsl:call-template>
    </xsl:if>
    <xsl:if test="@date != ''"> on <xsl:value-of select="@date"/></xsl:if>
  </xsl:template>

  <!-- ===== Charts ===== -->

  <!-- The ranked table as a curve on a normal-probability axis of the chance of exceedance, the selected
       value marked; a mean request is drawn as a level line. -->
  <xsl:template name="exceedance-chart">
    <xsl:variable name="rows" select="value[string(number(@freq)) != 'NaN' and number(@freq) &gt;= 0 and string(number(q)) != 'NaN' and number(q) != -901]"/>
    <xsl:variable name="ranked" select="$rows[normalize-space(@rank) != '']"/>
    <xsl:variable name="selected" select="value[number(@sel) = -1][1]"/>
    <xsl:if test="count($rows) &gt; 0">
      <xsl:variable name="largest">
        <xsl:for-each select="$rows/q"><xsl:sort select="number(.)" data-type="number" order="descending"/>
          <xsl:if test="position() = 1"><xsl:value-of select="number(.)"/></xsl:if>
        </xsl:for-each>
      </xsl:variable>
      <xsl:variable name="top">
        <xsl:call-template name="nice-ceiling"><xsl:with-param name="value" select="$largest"/></xsl:call-template>
      </xsl:variable>
      <xsl:variable name="w" select="420"/>
      <xsl:variable name="h" select="240"/>
      <svg class="chart exceedance-chart" width="{$w + 90}" height="{$h + 70}"
           viewBox="0 0 {$w + 90} {$h + 70}" role="img">
        <title>Ranked values against their chance of exceedance</title>
        <g transform="translate(70, 10)">
          <xsl:call-template name="value-axis">
            <xsl:with-param name="top" select="$top"/><xsl:with-param name="w" select="$w"/><xsl:with-param name="h" select="$h"/>
          </xsl:call-template>
          <xsl:for-each select="document('')/*/xsl:variable[@name = 'probability-ticks']/tick">
            <xsl:variable name="x">
              <xsl:call-template name="probability-x"><xsl:with-param name="p" select="@p div 100"/><xsl:with-param name="w" select="$w"/></xsl:call-template>
            </xsl:variable>
            <line class="grid" x1="{$x}" y1="0" x2="{$x}" y2="{$h}"/>
            <text x="{$x}" y="{$h + 16}" text-anchor="middle"><xsl:value-of select="@p"/></text>
          </xsl:for-each>
          <line class="axis" x1="0" y1="{$h}" x2="{$w}" y2="{$h}"/>
          <text class="axis-label x-label" x="{$w div 2}" y="{$h + 36}" text-anchor="middle">
            <xsl:text>Chance of exceedance (%), normal-probability scale</xsl:text>
            <xsl:if test="self::duranalysis"> · share of days</xsl:if>
          </text>
          <xsl:variable name="points">
            <xsl:for-each select="$ranked">
              <xsl:sort select="number(@freq)" data-type="number"/>
              <xsl:call-template name="probability-x"><xsl:with-param name="p" select="number(@freq)"/><xsl:with-param name="w" select="$w"/></xsl:call-template>
              <xsl:text>,</xsl:text>
              <xsl:value-of select="format-number($h - number(q) div $top * $h, '0.##')"/>
              <xsl:text> </xsl:text>
            </xsl:for-each>
          </xsl:variable>
          <polyline class="curve" fill="none" stroke="#1f5f8b" stroke-width="1.5" points="{normalize-space($points)}"/>
          <xsl:if test="count($ranked) &lt;= 400">
            <xsl:for-each select="$ranked">
              <xsl:variable name="x">
                <xsl:call-template name="probability-x"><xsl:with-param name="p" select="number(@freq)"/><xsl:with-param name="w" select="$w"/></xsl:call-template>
              </xsl:variable>
              <circle class="point" cx="{$x}" cy="{format-number($h - number(q) div $top * $h, '0.##')}" r="3" fill="#1f5f8b">
                <title><xsl:call-template name="number"><xsl:with-param name="value" select="q"/></xsl:call-template>
                  <xsl:text> </xsl:text><xsl:value-of select="$flow-units"/><xsl:text>, </xsl:text>
                  <xsl:call-template name="fraction"><xsl:with-param name="value" select="@freq"/></xsl:call-template>
                  <xsl:if test="@wy != ''">, water year <xsl:value-of select="@wy"/></xsl:if></title>
              </circle>
            </xsl:for-each>
          </xsl:if>
          <xsl:for-each select="$selected">
            <xsl:variable name="y" select="format-number($h - number(q) div $top * $h, '0.##')"/>
            <xsl:choose>
              <xsl:when test="number(@freq) &lt; 0">
                <line class="selected-mean" x1="0" y1="{$y}" x2="{$w}" y2="{$y}" stroke="#b3261e" stroke-dasharray="6 4"/>
                <text x="{$w - 4}" y="{$y - 5}" text-anchor="end" fill="#b3261e">mean <xsl:call-template name="number"><xsl:with-param name="value" select="q"/></xsl:call-template> <xsl:value-of select="concat(' ', $flow-units)"/></text>
              </xsl:when>
              <xsl:otherwise>
                <xsl:variable name="x">
                  <xsl:call-template name="probability-x"><xsl:with-param name="p" select="number(@freq)"/><xsl:with-param name="w" select="$w"/></xsl:call-template>
                </xsl:variable>
                <circle class="selected-point" cx="{$x}" cy="{$y}" r="6" fill="none" stroke="#b3261e" stroke-width="2.5"/>
                <text x="{$x + 9}" y="{$y - 8}" fill="#b3261e">
                  <xsl:text>selected: </xsl:text>
                  <xsl:call-template name="number"><xsl:with-param name="value" select="q"/></xsl:call-template>
                  <xsl:value-of select="concat(' ', $flow-units, ' at ')"/>
                  <xsl:call-template name="fraction"><xsl:with-param name="value" select="@freq"/></xsl:call-template>
                </text>
              </xsl:otherwise>
            </xsl:choose>
          </xsl:for-each>
        </g>
      </svg>
    </xsl:if>
  </xsl:template>

  <!-- The chance-of-exceedance ticks (%) of the probability axis, which runs from 0.5 % to 99.5 %. -->
  <xsl:variable name="probability-ticks">
    <tick p="1"/><tick p="2"/><tick p="5"/><tick p="10"/><tick p="20"/><tick p="50"/><tick p="80"/><tick p="90"/>
    <tick p="95"/><tick p="98"/><tick p="99"/>
  </xsl:variable>

  <!-- The x position of a probability on the normal-probability axis of width w (clamped to its ends). -->
  <xsl:template name="probability-x">
    <xsl:param name="p"/>
    <xsl:param name="w"/>
    <xsl:variable name="clamped">
      <xsl:choose>
        <xsl:when test="$p &lt; 0.005">0.005</xsl:when>
        <xsl:when test="$p &gt; 0.995">0.995</xsl:when>
        <xsl:otherwise><xsl:value-of select="$p"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="z">
      <xsl:call-template name="normal-quantile"><xsl:with-param name="p" select="number($clamped)"/></xsl:call-template>
    </xsl:variable>
    <xsl:value-of select="format-number(($z + 2.5758293) div 5.1516586 * $w, '0.##')"/>
  </xsl:template>

  <!-- The standard normal quantile of p (Acklam's rational approximation, relative error below 1.2e-9). -->
  <xsl:template name="normal-quantile">
    <xsl:param name="p"/>
    <xsl:choose>
      <xsl:when test="$p &lt; 0.02425">
        <xsl:variable name="q" select="math:sqrt(-2 * math:log($p))"/>
        <xsl:value-of select="(((((-0.007784894002430293 * $q - 0.3223964580411365) * $q - 2.400758277161838) * $q - 2.549732539343734) * $q + 4.374664141464968) * $q + 2.938163982698783)
                              div ((((0.007784695709041462 * $q + 0.3224671290700398) * $q + 2.445134137142996) * $q + 3.754408661907416) * $q + 1)"/>
      </xsl:when>
      <xsl:when test="$p &gt; 0.97575">
        <xsl:variable name="q" select="math:sqrt(-2 * math:log(1 - $p))"/>
        <xsl:value-of select="-(((((-0.007784894002430293 * $q - 0.3223964580411365) * $q - 2.400758277161838) * $q - 2.549732539343734) * $q + 4.374664141464968) * $q + 2.938163982698783)
                              div ((((0.007784695709041462 * $q + 0.3224671290700398) * $q + 2.445134137142996) * $q + 3.754408661907416) * $q + 1)"/>
      </xsl:when>
      <xsl:otherwise>
        <xsl:variable name="q" select="$p - 0.5"/>
        <xsl:variable name="r" select="$q * $q"/>
        <xsl:value-of select="(((((-39.69683028665376 * $r + 220.9460984245205) * $r - 275.9285104469687) * $r + 138.3577518672690) * $r - 30.66479806614716) * $r + 2.506628277459239) * $q
                              div (((((-54.47609879822406 * $r + 161.5858368580409) * $r - 155.6989798598866) * $r + 66.80131188771972) * $r - 13.28068155288572) * $r + 1)"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A linear value axis from 0 to top, with four gridlines and the flow label. -->
  <xsl:template name="value-axis">
    <xsl:param name="top"/>
    <xsl:param name="w"/>
    <xsl:param name="h"/>
    <xsl:param name="label" select="concat('Flow (', $flow-units, ')')"/>
    <xsl:for-each select="document('')/*/xsl:variable[@name = 'quarters']/quarter">
      <xsl:variable name="y" select="$h - @f * $h"/>
      <line class="grid" x1="0" y1="{$y}" x2="{$w}" y2="{$y}"/>
      <text x="-6" y="{$y + 4}" text-anchor="end">
        <xsl:call-template name="number"><xsl:with-param name="value" select="@f * $top"/></xsl:call-template>
      </text>
    </xsl:for-each>
    <line class="axis" x1="0" y1="0" x2="0" y2="{$h}"/>
    <text class="axis-label y-label" transform="translate(-56, {$h div 2}) rotate(-90)" text-anchor="middle">
      <xsl:value-of select="$label"/>
    </text>
  </xsl:template>

  <xsl:variable name="quarters"><quarter f="0"/><quarter f="0.25"/><quarter f="0.5"/><quarter f="0.75"/><quarter f="1"/></xsl:variable>

  <!-- The annual series: one bar per water year, a missing value marked on the axis. -->
  <xsl:template name="annual-chart">
    <xsl:variable name="values" select="value"/>
    <xsl:variable name="present" select="$values[string(number(.)) != 'NaN' and number(.) != -901]"/>
    <xsl:if test="count($values) &gt; 0">
      <xsl:variable name="largest">
        <xsl:for-each select="$present"><xsl:sort select="number(.)" data-type="number" order="descending"/>
          <xsl:if test="position() = 1"><xsl:value-of select="number(.)"/></xsl:if>
        </xsl:for-each>
      </xsl:variable>
      <xsl:variable name="top">
        <xsl:call-template name="nice-ceiling"><xsl:with-param name="value" select="$largest"/></xsl:call-template>
      </xsl:variable>
      <xsl:variable name="w" select="420"/>
      <xsl:variable name="h" select="240"/>
      <xsl:variable name="step" select="$w div count($values)"/>
      <svg class="chart annual-chart" width="{$w + 90}" height="{$h + 62}"
           viewBox="0 0 {$w + 90} {$h + 62}" role="img">
        <title>Annual series, one value per water year</title>
        <g transform="translate(70, 10)">
          <xsl:call-template name="value-axis">
            <xsl:with-param name="top" select="$top"/><xsl:with-param name="w" select="$w"/><xsl:with-param name="h" select="$h"/>
            <xsl:with-param name="label" select="concat($first-label, ' (', $first-units, ')')"/>
          </xsl:call-template>
          <line class="axis" x1="0" y1="{$h}" x2="{$w}" y2="{$h}"/>
          <xsl:for-each select="$values">
            <xsl:variable name="x" select="(position() - 1) * $step"/>
            <xsl:choose>
              <xsl:when test="string(number(.)) = 'NaN' or number(.) = -901">
                <text class="missing-mark" x="{format-number($x + $step div 2, '0.##')}" y="{$h - 3}" text-anchor="middle" fill="#b3261e">×<title>water year <xsl:value-of select="@wy"/>: missing</title></text>
              </xsl:when>
              <xsl:otherwise>
                <rect class="bar" x="{format-number($x + $step * 0.15, '0.##')}" y="{format-number($h - number(.) div $top * $h, '0.##')}"
                      width="{format-number($step * 0.7, '0.##')}" height="{format-number(number(.) div $top * $h, '0.##')}" fill="#1f5f8b">
                  <title>water year <xsl:value-of select="@wy"/>: <xsl:call-template name="number"><xsl:with-param name="value" select="."/></xsl:call-template><xsl:value-of select="concat(' ', $first-units)"/></title>
                </rect>
              </xsl:otherwise>
            </xsl:choose>
            <xsl:if test="position() = 1 or position() = last() or (@wy mod 10 = 0 and position() &gt; 4 and last() - position() &gt; 4)">
              <text x="{format-number($x + $step div 2, '0.##')}" y="{$h + 16}" text-anchor="middle"><xsl:value-of select="@wy"/></text>
            </xsl:if>
          </xsl:for-each>
          <text class="axis-label x-label" x="{$w div 2}" y="{$h + 36}" text-anchor="middle">Water year</text>
        </g>
      </svg>
    </xsl:if>
  </xsl:template>

  <!-- The smallest of 1, 2, 2.5 or 5 times a power of ten that is at least the value (1 for 0). -->
  <xsl:template name="nice-ceiling">
    <xsl:param name="value"/>
    <xsl:choose>
      <xsl:when test="not($value &gt; 0)">1</xsl:when>
      <xsl:otherwise>
        <xsl:variable name="power" select="math:power(10, floor(math:log($value) div math:log(10)))"/>
        <xsl:choose>
          <xsl:when test="$value &lt;= $power"><xsl:value-of select="$power"/></xsl:when>
          <xsl:when test="$value &lt;= 2 * $power"><xsl:value-of select="2 * $power"/></xsl:when>
          <xsl:when test="$value &lt;= 2.5 * $power"><xsl:value-of select="2.5 * $power"/></xsl:when>
          <xsl:when test="$value &lt;= 5 * $power"><xsl:value-of select="5 * $power"/></xsl:when>
          <xsl:otherwise><xsl:value-of select="10 * $power"/></xsl:otherwise>
        </xsl:choose>
      </xsl:otherwise>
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

  <xsl:template name="fraction">
    <xsl:param name="value"/>
    <xsl:if test="normalize-space($value) != '' and string(number($value)) != 'NaN'">
      <xsl:value-of select="format-number($value * 100, '#,##0.##')"/>
      <xsl:text> %</xsl:text>
    </xsl:if>
  </xsl:template>
</xsl:stylesheet>
