<?xml version="1.0" encoding="UTF-8"?>
<!-- Quor results ("quoroutput.xml"): one table per relationship, comparisons with the reference regime,
     and the confidence tracking per flow regime. Self-contained so that it can be copied beside a document. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="yes" doctype-system="about:legacy-compat"/>

  <xsl:variable name="results" select="/output/finalresults"/>
  <xsl:variable name="flow-units" select="$results/units/@flow"/>
  <xsl:variable name="stage-units" select="$results/units/@stage"/>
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
table { border-collapse: collapse; margin: 6px 0 14px; }
th, td { border: 1px solid var(--line); padding: 4px 10px; text-align: left; vertical-align: top; }
th { background: var(--head); font-weight: 600; }
th.num, td.num { text-align: right; white-space: nowrap; font-variant-numeric: tabular-nums; }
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
@media print {
  body { background: none !important; font-size: 10pt; }
  main { max-width: none; padding: 0; background: none; }
  nav { display: none; }
  h2 { break-after: avoid; page-break-after: avoid; }
  section { break-inside: avoid; page-break-inside: avoid; }
  tr { break-inside: avoid; page-break-inside: avoid; }
  th, tr.reference td, tr.failed td { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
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
          <xsl:if test="$indexes">
            <p class="note">Each index shows the confidence-weighted mean change against the reference of the
              relationships that track it (positive: health enhanced, negative: degraded); n/a where no tracked
              relationship gave a comparison.</p>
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

  <!-- One relationship: what it is, then one row per flow regime. -->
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
      <table>
        <thead>
          <tr>
            <th>Flow regime</th>
            <xsl:choose>
              <xsl:when test="$lookup">
                <th class="num">Exceedance (%)</th>
                <th class="num">Flow looked up (<xsl:value-of select="$flow-units"/>)</th>
              </xsl:when>
              <xsl:otherwise>
                <th class="num">Flow (<xsl:value-of select="$flow-units"/>)</th>
              </xsl:otherwise>
            </xsl:choose>
            <xsl:if test="$has-stage"><th class="num">Stage (<xsl:value-of select="$stage-units"/>)</th></xsl:if>
            <xsl:if test="$has-wy"><th class="num">Water year</th></xsl:if>
            <xsl:if test="$has-date"><th class="num">Date</th></xsl:if>
            <xsl:if test="$has-freq"><th class="num">Exceedance (%)</th></xsl:if>
            <xsl:if test="$has-rank"><th class="num">Rank</th></xsl:if>
            <th class="num">
              <xsl:text>Difference from reference</xsl:text>
              <br/>
              <span class="quiet">
                <xsl:choose>
                  <xsl:when test="$lookup">(% points)</xsl:when>
                  <xsl:otherwise>(<xsl:value-of select="$flow-units"/>)</xsl:otherwise>
                </xsl:choose>
              </span>
            </th>
            <th class="num">Change</th>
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
                  <xsl:choose>
                    <xsl:when test="$lookup">
                      <td class="num"><xsl:call-template name="percent-of"><xsl:with-param name="fraction" select="qz/@freq"/></xsl:call-template></td>
                      <td class="num"><xsl:call-template name="number"><xsl:with-param name="value" select="qz/q"/></xsl:call-template></td>
                    </xsl:when>
                    <xsl:otherwise>
                      <td class="num"><xsl:call-template name="number"><xsl:with-param name="value" select="qz/q"/></xsl:call-template></td>
                    </xsl:otherwise>
                  </xsl:choose>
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
                  </xsl:call-template>
                </xsl:otherwise>
              </xsl:choose>
            </tr>
          </xsl:for-each>
        </tbody>
      </table>
    </section>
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
      <xsl:if test="@WriteCompArray = 'true'">
        <li>Computation arrays written</li>
      </xsl:if>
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
        <xsl:value-of select="format-number($mine - $theirs, '+#,##0.###;−#,##0.###')"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- "Change" and "Hypothesis" cells from the comparison attributes. -->
  <xsl:template name="comparison">
    <xsl:param name="is-reference"/>
    <td class="num">
      <xsl:choose>
        <xsl:when test="$is-reference"><span class="quiet">—</span></xsl:when>
        <xsl:when test="@hypothesis and @hypothesis != 'n/a' and @deltapercent">
          <xsl:value-of select="format-number(@deltapercent, '#,##0.0')"/>
          <xsl:text> %</xsl:text>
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

  <xsl:template name="number">
    <xsl:param name="value"/>
    <xsl:choose>
      <xsl:when test="normalize-space($value) = '' or number($value) = -901">
        <span class="missing">missing</span>
      </xsl:when>
      <xsl:when test="string(number($value)) = 'NaN'"><xsl:value-of select="$value"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="format-number($value, '#,##0.###')"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="percent-of">
    <xsl:param name="fraction"/>
    <xsl:choose>
      <xsl:when test="normalize-space($fraction) = '' or number($fraction) = -901">
        <span class="missing">missing</span>
      </xsl:when>
      <xsl:when test="string(number($fraction)) = 'NaN'"><xsl:value-of select="$fraction"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="format-number($fraction * 100, '#,##0.0##')"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A picture path as a URL: old-platform drive paths become file URLs. -->
  <xsl:template name="file-url">
    <xsl:param name="path"/>
    <xsl:if test="substring($path, 2, 1) = ':'">file:///</xsl:if>
    <xsl:value-of select="$path"/>
  </xsl:template>
</xsl:stylesheet>
