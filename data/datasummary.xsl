<?xml version="1.0" encoding="UTF-8"?>
<!-- Quor data summary ("quordatasummary.xml"): per relationship, the water years each flow regime offered
     and those found missing, drawn as a strip of water years with the likely reason of each missing one.
     Self-contained so that it can be copied beside a document. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <!-- One precision rule with the other pages: at most two decimals. -->
  <xsl:output method="html" encoding="UTF-8" indent="yes" doctype-system="about:legacy-compat"/>

  <xsl:key name="by-relationship" match="DataSet" use="Relationship/@name"/>
  <xsl:variable name="background"
                select="translate(normalize-space(/processing-instruction('quor-background-image')), '\&quot;', '/')"/>

  <xsl:template match="/">
    <html lang="en">
      <head>
        <meta name="viewport" content="width=device-width, initial-scale=1"/>
        <title>Quor data summary</title>
        <style>
:root { --ink: #1d2733; --muted: #5e6a78; --line: #d3dae3; --head: #edf1f6; --accent: #1f5f8b; --bad: #b3261e; }
body { margin: 0; color: var(--ink); background: #f4f6f9 center top / cover fixed;
       font: 14px/1.45 "Segoe UI", "DejaVu Sans", Helvetica, Arial, sans-serif; }
main { max-width: 1120px; margin: 0 auto; padding: 24px 32px 40px; background: rgba(255, 255, 255, 0.95); }
h1 { margin: 0 0 4px; font-size: 1.7em; color: var(--accent); }
h2 { margin: 30px 0 6px; padding-bottom: 3px; font-size: 1.25em; border-bottom: 2px solid var(--accent); }
.meta, .note { color: var(--muted); margin: 2px 0 10px; }
.table-wrap { max-width: 100%; overflow-x: auto; margin: 6px 0 14px; }
table { border-collapse: collapse; }
svg.strip { display: block; max-width: 100%; height: auto; }
tr.strip-row td { border-top: none; padding-top: 0; }
svg.strip text { font: 10px "DejaVu Sans", Helvetica, Arial, sans-serif; fill: var(--muted); }
.legend span { display: inline-block; width: 10px; height: 10px; margin: 0 4px 0 10px; vertical-align: -1px; }
ul.reasons { margin: 0; padding-left: 16px; }
@page { margin: 12mm; }
th, td { border: 1px solid var(--line); padding: 4px 10px; text-align: left; vertical-align: top; }
th { background: var(--head); font-weight: 600; }
th.num, td.num { text-align: right; font-variant-numeric: tabular-nums; }
td.num { white-space: nowrap; }
td.regime { white-space: nowrap; }
.quiet { color: var(--muted); font-style: italic; }
.missing-years { color: var(--bad); }
@media print {
  body { background: none !important; font-size: 10pt; }
  main { max-width: none; padding: 0; background: none; }
  h2 { break-after: avoid; page-break-after: avoid; }
  section { break-inside: avoid; page-break-inside: avoid; }
  tr { break-inside: avoid; page-break-inside: avoid; }
  .table-wrap { overflow: visible; }
  table { width: 100%; }
  th.num, td.num, td.regime { white-space: normal; }
  th, svg.strip, .legend span { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
}
        </style>
        <xsl:if test="$background != ''">
          <style>body { background-image: url("<xsl:if test="substring($background, 2, 1) = ':'">file:///</xsl:if>
              <xsl:value-of select="$background"/>"); }</style>
        </xsl:if>
      </head>
      <body>
        <main>
          <h1>Quor data summary</h1>
          <xsl:apply-templates select="*"/>
        </main>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="/*">
    <p class="meta">
      <xsl:if test="@project != ''">
        <xsl:text>Project </xsl:text>
        <xsl:value-of select="@project"/>
        <xsl:text> · </xsl:text>
      </xsl:if>
      <xsl:text>computed </xsl:text>
      <xsl:value-of select="@computed"/>
    </p>
    <xsl:choose>
      <xsl:when test="not(DataSets)">
        <p class="note">No flow regime was read, so no relationship was evaluated.</p>
      </xsl:when>
      <xsl:when test="not(DataSets/DataSet)">
        <p class="note">No relationship was evaluated successfully.</p>
      </xsl:when>
      <xsl:otherwise>
        <p class="legend">Water years:<span style="background:#3f8f5a"></span>used<span style="background:#c0392b"></span>days
          missing in the flow or stage series<span style="background:#e0a030"></span>outside the period of record, or
          the season (with its window) runs past its end</p>
        <xsl:for-each select="DataSets/DataSet[generate-id() = generate-id(key('by-relationship', Relationship/@name)[1])]">
          <xsl:call-template name="relationship">
            <xsl:with-param name="data-sets" select="key('by-relationship', Relationship/@name)"/>
          </xsl:call-template>
        </xsl:for-each>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- One relationship: a row per flow regime it was evaluated on. -->
  <xsl:template name="relationship">
    <xsl:param name="data-sets"/>
    <section>
      <h2><xsl:value-of select="Relationship/@name"/></h2>
      <div class="table-wrap">
      <table>
        <thead>
          <tr>
            <th>Flow regime</th>
            <th class="num">Period of record</th>
            <th>Water years analysed</th>
            <th class="num">Water years used</th>
            <th class="num">Values analysed<br/><span class="quiet">(one per water year, or one pooled mean)</span></th>
            <th>Missing water years and why</th>
          </tr>
        </thead>
        <tbody>
          <xsl:for-each select="$data-sets">
            <xsl:variable name="first">
              <xsl:choose>
                <xsl:when test="Relationship/WaterYearRange"><xsl:value-of select="Relationship/WaterYearRange/@wystart"/></xsl:when>
                <xsl:otherwise><xsl:value-of select="Relationship/*/@wy"/></xsl:otherwise>
              </xsl:choose>
            </xsl:variable>
            <xsl:variable name="last">
              <xsl:choose>
                <xsl:when test="Relationship/WaterYearRange"><xsl:value-of select="Relationship/WaterYearRange/@wyend"/></xsl:when>
                <xsl:otherwise><xsl:value-of select="Relationship/*/@wy"/></xsl:otherwise>
              </xsl:choose>
            </xsl:variable>
            <xsl:variable name="missing" select="concat(', ', normalize-space(Relationship/@missingwy), ', ')"/>
            <xsl:variable name="missing-count"
                          select="string-length(normalize-space(Relationship/@missingwy)) - string-length(translate(normalize-space(Relationship/@missingwy), ',', ''))
                                  + number(normalize-space(Relationship/@missingwy) != '')"/>
            <xsl:variable name="record-first">
              <xsl:call-template name="first-whole-water-year"><xsl:with-param name="date" select="@starting"/></xsl:call-template>
            </xsl:variable>
            <xsl:variable name="record-last">
              <xsl:call-template name="last-whole-water-year"><xsl:with-param name="date" select="@ending"/></xsl:call-template>
            </xsl:variable>
            <tr>
              <td class="regime"><xsl:value-of select="@qzdata"/></td>
              <td class="num">
                <xsl:choose>
                  <xsl:when test="@starting != '' or @ending != ''">
                    <xsl:value-of select="@starting"/>
                    <xsl:text> – </xsl:text>
                    <xsl:value-of select="@ending"/>
                  </xsl:when>
                  <xsl:otherwise><span class="quiet">whole file</span></xsl:otherwise>
                </xsl:choose>
              </td>
              <td><xsl:apply-templates select="Relationship/*"/></td>
              <td class="num">
                <xsl:if test="string(number($first)) != 'NaN' and string(number($last)) != 'NaN'">
                  <xsl:value-of select="$last - $first + 1 - $missing-count"/>
                  <xsl:text> of </xsl:text>
                  <xsl:value-of select="$last - $first + 1"/>
                </xsl:if>
              </td>
              <td class="num"><xsl:value-of select="Relationship/@validwy"/></td>
              <td>
                <xsl:choose>
                  <xsl:when test="normalize-space(Relationship/@missingwy) = ''">
                    <span class="quiet">none</span>
                  </xsl:when>
                  <xsl:otherwise>
                    <ul class="reasons missing-years">
                      <xsl:call-template name="reason-item">
                        <xsl:with-param name="first" select="number($first)"/><xsl:with-param name="last" select="number($last)"/>
                        <xsl:with-param name="missing" select="$missing"/><xsl:with-param name="reason" select="'days'"/>
                        <xsl:with-param name="record-first" select="$record-first"/><xsl:with-param name="record-last" select="$record-last"/>
                        <xsl:with-param name="label" select="'days missing in the flow or stage series: '"/>
                      </xsl:call-template>
                      <xsl:call-template name="reason-item">
                        <xsl:with-param name="first" select="number($first)"/><xsl:with-param name="last" select="number($last)"/>
                        <xsl:with-param name="missing" select="$missing"/><xsl:with-param name="reason" select="'outside'"/>
                        <xsl:with-param name="record-first" select="$record-first"/><xsl:with-param name="record-last" select="$record-last"/>
                        <xsl:with-param name="label" select="'outside the period of record, or the season runs past its end: '"/>
                      </xsl:call-template>
                    </ul>
                  </xsl:otherwise>
                </xsl:choose>
              </td>
            </tr>
            <tr class="strip-row">
              <td colspan="6">
                <xsl:if test="string(number($first)) != 'NaN' and string(number($last)) != 'NaN' and $last &gt;= $first">
                  <xsl:call-template name="strip">
                    <xsl:with-param name="first" select="number($first)"/>
                    <xsl:with-param name="last" select="number($last)"/>
                    <xsl:with-param name="missing" select="$missing"/>
                    <xsl:with-param name="record-first" select="$record-first"/>
                    <xsl:with-param name="record-last" select="$record-last"/>
                    <xsl:with-param name="regime" select="@qzdata"/>
                  </xsl:call-template>
                </xsl:if>
              </td>
            </tr>
          </xsl:for-each>
        </tbody>
      </table>
      </div>
    </section>
  </xsl:template>

  <!-- Why a missing water year is missing: outside the whole water years of the period of record (or
       its last one, where a season with a window or a wrap runs past the end), else missing days. -->
  <xsl:template name="reason">
    <xsl:param name="year"/>
    <xsl:param name="record-first"/>
    <xsl:param name="record-last"/>
    <xsl:choose>
      <xsl:when test="string(number($record-first)) != 'NaN' and $year &lt; $record-first">outside</xsl:when>
      <xsl:when test="string(number($record-last)) != 'NaN' and $year &gt;= $record-last">outside</xsl:when>
      <xsl:otherwise>days</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A strip of one cell per water year: used, missing days, or outside the record. -->
  <xsl:template name="strip">
    <xsl:param name="first"/>
    <xsl:param name="last"/>
    <xsl:param name="missing"/>
    <xsl:param name="record-first"/>
    <xsl:param name="record-last"/>
    <xsl:param name="regime"/>
    <xsl:variable name="count" select="$last - $first + 1"/>
    <xsl:variable name="cell">
      <xsl:choose>
        <xsl:when test="$count &gt; 150">6</xsl:when>
        <xsl:when test="$count &gt; 60">10</xsl:when>
        <xsl:otherwise>14</xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <svg class="strip" width="{$count * $cell + 40}" height="46"
         viewBox="0 0 {$count * $cell + 40} 46" role="img">
      <title>Water years <xsl:value-of select="$first"/> to <xsl:value-of select="$last"/> of <xsl:value-of select="$regime"/></title>
      <xsl:call-template name="strip-cells">
        <xsl:with-param name="year" select="$first"/>
        <xsl:with-param name="first" select="$first"/>
        <xsl:with-param name="last" select="$last"/>
        <xsl:with-param name="cell" select="$cell"/>
        <xsl:with-param name="missing" select="$missing"/>
        <xsl:with-param name="record-first" select="$record-first"/>
        <xsl:with-param name="record-last" select="$record-last"/>
      </xsl:call-template>
      <xsl:call-template name="strip-labels">
        <xsl:with-param name="year" select="$first"/>
        <xsl:with-param name="first" select="$first"/>
        <xsl:with-param name="last" select="$last"/>
        <xsl:with-param name="cell" select="$cell"/>
      </xsl:call-template>
      <text class="axis-label" x="0" y="44">Water year</text>
    </svg>
  </xsl:template>

  <!-- The first and last water year and every tenth one between, under their cells. -->
  <xsl:template name="strip-labels">
    <xsl:param name="year"/>
    <xsl:param name="first"/>
    <xsl:param name="last"/>
    <xsl:param name="cell"/>
    <xsl:if test="$year &lt;= $last">
      <xsl:if test="$year = $first or $year = $last or ($year mod 10 = 0 and $year - $first &gt; 4 and $last - $year &gt; 4)">
        <text x="{($year - $first) * $cell + $cell div 2}" y="32" text-anchor="middle">
          <xsl:choose>
            <xsl:when test="$year = $first"><xsl:attribute name="x">0</xsl:attribute><xsl:attribute name="text-anchor">start</xsl:attribute></xsl:when>
            <xsl:when test="$year = $last"><xsl:attribute name="x"><xsl:value-of select="($last - $first + 1) * $cell"/></xsl:attribute><xsl:attribute name="text-anchor">end</xsl:attribute></xsl:when>
          </xsl:choose>
          <xsl:value-of select="$year"/>
        </text>
      </xsl:if>
      <xsl:call-template name="strip-labels">
        <xsl:with-param name="year" select="$year + 1"/>
        <xsl:with-param name="first" select="$first"/>
        <xsl:with-param name="last" select="$last"/>
        <xsl:with-param name="cell" select="$cell"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <xsl:template name="strip-cells">
    <xsl:param name="year"/>
    <xsl:param name="first"/>
    <xsl:param name="last"/>
    <xsl:param name="cell"/>
    <xsl:param name="missing"/>
    <xsl:param name="record-first"/>
    <xsl:param name="record-last"/>
    <xsl:if test="$year &lt;= $last">
      <xsl:variable name="is-missing" select="contains($missing, concat(', ', $year, ', '))"/>
      <xsl:variable name="reason">
        <xsl:if test="$is-missing">
          <xsl:call-template name="reason">
            <xsl:with-param name="year" select="$year"/>
            <xsl:with-param name="record-first" select="$record-first"/>
            <xsl:with-param name="record-last" select="$record-last"/>
          </xsl:call-template>
        </xsl:if>
      </xsl:variable>
      <rect x="{($year - $first) * $cell}" y="4" width="{$cell - 1}" height="16">
        <xsl:attribute name="class">
          <xsl:choose>
            <xsl:when test="$is-missing">year missing</xsl:when>
            <xsl:otherwise>year valid</xsl:otherwise>
          </xsl:choose>
        </xsl:attribute>
        <xsl:attribute name="fill">
          <xsl:choose>
            <xsl:when test="$reason = 'outside'">#e0a030</xsl:when>
            <xsl:when test="$reason = 'days'">#c0392b</xsl:when>
            <xsl:otherwise>#3f8f5a</xsl:otherwise>
          </xsl:choose>
        </xsl:attribute>
        <title>
          <xsl:text>Water year </xsl:text>
          <xsl:value-of select="$year"/>
          <xsl:choose>
            <xsl:when test="$reason = 'outside'">: missing, outside the period of record or the season runs past its end</xsl:when>
            <xsl:when test="$reason = 'days'">: missing, days missing in the flow or stage series</xsl:when>
            <xsl:otherwise>: used</xsl:otherwise>
          </xsl:choose>
        </title>
      </rect>
      <xsl:call-template name="strip-cells">
        <xsl:with-param name="year" select="$year + 1"/>
        <xsl:with-param name="first" select="$first"/>
        <xsl:with-param name="last" select="$last"/>
        <xsl:with-param name="cell" select="$cell"/>
        <xsl:with-param name="missing" select="$missing"/>
        <xsl:with-param name="record-first" select="$record-first"/>
        <xsl:with-param name="record-last" select="$record-last"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <!-- A list item with the missing years of one reason, runs of years written as "1907–1919". -->
  <xsl:template name="reason-item">
    <xsl:param name="first"/>
    <xsl:param name="last"/>
    <xsl:param name="missing"/>
    <xsl:param name="reason"/>
    <xsl:param name="record-first"/>
    <xsl:param name="record-last"/>
    <xsl:param name="label"/>
    <xsl:variable name="runs">
      <xsl:call-template name="runs">
        <xsl:with-param name="year" select="$first"/>
        <xsl:with-param name="last" select="$last"/>
        <xsl:with-param name="missing" select="$missing"/>
        <xsl:with-param name="reason" select="$reason"/>
        <xsl:with-param name="record-first" select="$record-first"/>
        <xsl:with-param name="record-last" select="$record-last"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:if test="normalize-space($runs) != ''">
      <li><xsl:value-of select="$label"/><xsl:value-of select="substring($runs, 3)"/></li>
    </xsl:if>
  </xsl:template>

  <!-- ", 1907–1919, 1962" for the years of one reason from `year` on; `start` is the open run's first year. -->
  <xsl:template name="runs">
    <xsl:param name="year"/>
    <xsl:param name="last"/>
    <xsl:param name="missing"/>
    <xsl:param name="reason"/>
    <xsl:param name="record-first"/>
    <xsl:param name="record-last"/>
    <xsl:param name="start" select="''"/>
    <xsl:variable name="this">
      <xsl:if test="$year &lt;= $last and contains($missing, concat(', ', $year, ', '))">
        <xsl:call-template name="reason">
          <xsl:with-param name="year" select="$year"/>
          <xsl:with-param name="record-first" select="$record-first"/>
          <xsl:with-param name="record-last" select="$record-last"/>
        </xsl:call-template>
      </xsl:if>
    </xsl:variable>
    <xsl:variable name="in" select="$this = $reason"/>
    <xsl:if test="not($in) and $start != ''">
      <xsl:text>, </xsl:text>
      <xsl:value-of select="$start"/>
      <xsl:if test="$year - 1 &gt; $start">–<xsl:value-of select="$year - 1"/></xsl:if>
    </xsl:if>
    <xsl:if test="$year &lt;= $last">
      <xsl:call-template name="runs">
        <xsl:with-param name="year" select="$year + 1"/>
        <xsl:with-param name="last" select="$last"/>
        <xsl:with-param name="missing" select="$missing"/>
        <xsl:with-param name="reason" select="$reason"/>
        <xsl:with-param name="record-first" select="$record-first"/>
        <xsl:with-param name="record-last" select="$record-last"/>
        <xsl:with-param name="start">
          <xsl:choose>
            <xsl:when test="$in and $start = ''"><xsl:value-of select="$year"/></xsl:when>
            <xsl:when test="$in"><xsl:value-of select="$start"/></xsl:when>
          </xsl:choose>
        </xsl:with-param>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <!-- The first whole water year of a period starting on M/D/YYYY ('' when the date is not of that form). -->
  <xsl:template name="first-whole-water-year">
    <xsl:param name="date"/>
    <xsl:variable name="month" select="number(substring-before($date, '/'))"/>
    <xsl:variable name="day" select="number(substring-before(substring-after($date, '/'), '/'))"/>
    <xsl:variable name="year" select="number(substring-after(substring-after($date, '/'), '/'))"/>
    <xsl:choose>
      <xsl:when test="string($year) = 'NaN'"/>
      <xsl:when test="$month = 10 and $day = 1"><xsl:value-of select="$year + 1"/></xsl:when>
      <xsl:when test="$month &gt;= 10"><xsl:value-of select="$year + 2"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="$year + 1"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The last whole water year of a period ending on M/D/YYYY: a season of it (with a window or a
       wrap) may run past the end, and the years after it cannot be complete. -->
  <xsl:template name="last-whole-water-year">
    <xsl:param name="date"/>
    <xsl:variable name="month" select="number(substring-before($date, '/'))"/>
    <xsl:variable name="day" select="number(substring-before(substring-after($date, '/'), '/'))"/>
    <xsl:variable name="year" select="number(substring-after(substring-after($date, '/'), '/'))"/>
    <xsl:choose>
      <xsl:when test="string($year) = 'NaN'"/>
      <xsl:when test="($month = 9 and $day = 30) or $month &gt;= 10"><xsl:value-of select="$year"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="$year - 1"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="WaterYearRange">
    <xsl:text>water years </xsl:text>
    <xsl:value-of select="@wystart"/>
    <xsl:text> to </xsl:text>
    <xsl:value-of select="@wyend"/>
  </xsl:template>

  <xsl:template match="IndividualWaterYear">
    <xsl:text>water year </xsl:text>
    <xsl:value-of select="@wy"/>
  </xsl:template>

  <xsl:template match="RelationshipDefWaterYear">
    <xsl:text>water year </xsl:text>
    <xsl:value-of select="@wy"/>
    <xsl:text> (from the prior relationship's result)</xsl:text>
  </xsl:template>

  <xsl:template match="*">
    <xsl:value-of select="local-name()"/>
  </xsl:template>
</xsl:stylesheet>
