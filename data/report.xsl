<?xml version="1.0" encoding="UTF-8"?>
<!-- Quor project report (a project file or "quorreport.xml"): the flow regimes, the settings and each
     relationship's definition said in words, with its hypothesis curve drawn. Self-contained so that it can
     be copied beside a document. One precision rule with the other pages: at most two decimals. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="yes" doctype-system="about:legacy-compat"/>

  <xsl:variable name="model" select="/QuorModel"/>
  <xsl:variable name="si" select="translate($model/Settings/@UseSI, 'TRUE', 'true') = 'true' or $model/Settings/@UseSI = '-1'
                                  or $model/Settings/@UseSI = '1'"/>
  <xsl:variable name="flow-units">
    <xsl:choose><xsl:when test="$si">cms</xsl:when><xsl:otherwise>cfs</xsl:otherwise></xsl:choose>
  </xsl:variable>
  <xsl:variable name="stage-units">
    <xsl:choose><xsl:when test="$si">m</xsl:when><xsl:otherwise>ft</xsl:otherwise></xsl:choose>
  </xsl:variable>
  <xsl:variable name="background"
                select="translate(normalize-space(/processing-instruction('quor-background-image')), '\&quot;', '/')"/>

  <xsl:template match="/">
    <html lang="en">
      <head>
        <meta name="viewport" content="width=device-width, initial-scale=1"/>
        <title>
          <xsl:text>Quor project report</xsl:text>
          <xsl:if test="normalize-space($model/Title) != ''">: <xsl:value-of select="$model/Title"/></xsl:if>
        </title>
        <style>
:root { --ink: #1d2733; --muted: #5e6a78; --line: #d3dae3; --head: #edf1f6; --accent: #1f5f8b; }
body { margin: 0; color: var(--ink); background: #f4f6f9 center top / cover fixed;
       font: 14px/1.45 "Segoe UI", "DejaVu Sans", Helvetica, Arial, sans-serif; }
main { max-width: 1120px; margin: 0 auto; padding: 24px 32px 40px; background: rgba(255, 255, 255, 0.95); }
h1 { margin: 0 0 4px; font-size: 1.7em; color: var(--accent); }
h2 { margin: 30px 0 6px; padding-bottom: 3px; font-size: 1.25em; border-bottom: 2px solid var(--accent); }
h3 { margin: 22px 0 4px; font-size: 1.08em; }
h3 .id { font-weight: normal; color: var(--muted); font-size: 0.85em; }
.meta, .note { color: var(--muted); margin: 2px 0 10px; }
.description { margin: 4px 0 8px; white-space: pre-line; font-style: italic; }
table { border-collapse: collapse; margin: 6px 0 14px; }
th, td { border: 1px solid var(--line); padding: 4px 10px; text-align: left; vertical-align: top; }
th { background: var(--head); font-weight: 600; }
th.num, td.num { text-align: right; font-variant-numeric: tabular-nums; }
td.num { white-space: nowrap; }
table.settings { width: 100%; }
table.settings th { background: none; width: 13em; font-weight: 600; }
table.settings table th { width: auto; background: var(--head); }
td.regime { white-space: nowrap; }
code { font-family: "DejaVu Sans Mono", Consolas, monospace; font-size: 0.92em; }
.quiet { color: var(--muted); font-style: italic; }
.badge { display: inline-block; margin-left: 6px; padding: 0 7px; border-radius: 9px; font-size: 0.78em;
         background: var(--accent); color: #fff; white-space: nowrap; }
.stars { color: #c28a00; letter-spacing: 1px; }
table.curve { margin: 4px 0 0; }
svg.chart { display: block; max-width: 100%; height: auto; margin: 6px 0; }
svg.chart text { font: 11px "DejaVu Sans", Helvetica, Arial, sans-serif; fill: var(--ink); }
svg.chart .axis-label { font-size: 12px; fill: var(--muted); }
svg.chart line.axis { stroke: #7b8794; }
@media print {
  body { background: none !important; font-size: 10pt; }
  main { max-width: none; padding: 0; background: none; }
  h2, h3 { break-after: avoid; page-break-after: avoid; }
  section.relationship, tr { break-inside: avoid; page-break-inside: avoid; }
  th, .badge, svg.chart { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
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
            <xsl:when test="$model"><xsl:apply-templates select="$model"/></xsl:when>
            <xsl:otherwise>
              <h1>Quor project report</h1>
              <p class="note">This document is not a Quor project.</p>
            </xsl:otherwise>
          </xsl:choose>
        </main>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="QuorModel">
    <h1>
      <xsl:choose>
        <xsl:when test="normalize-space(Title) != ''"><xsl:value-of select="Title"/></xsl:when>
        <xsl:otherwise>Quor project</xsl:otherwise>
      </xsl:choose>
    </h1>
    <p class="meta">
      <xsl:text>Project report</xsl:text>
      <xsl:if test="normalize-space(Author) != ''"> · by <xsl:value-of select="Author"/></xsl:if>
      <xsl:if test="normalize-space(Location) != ''"> · <xsl:value-of select="Location"/></xsl:if>
      <xsl:if test="starts-with(normalize-space(comment()[1]), 'Generated ')">
        <xsl:text> · </xsl:text>
        <xsl:value-of select="substring-after(normalize-space(comment()[1]), 'Generated ')"/>
      </xsl:if>
    </p>
    <xsl:if test="normalize-space(Description) != ''">
      <p class="description"><xsl:value-of select="Description"/></p>
    </xsl:if>
    <xsl:apply-templates select="Settings"/>
    <xsl:call-template name="flow-regimes"/>
    <xsl:apply-templates select="ConfTrackDesc[item]"/>
    <h2>Relationships</h2>
    <xsl:choose>
      <xsl:when test="Criteria/Criterion"><xsl:apply-templates select="Criteria/Criterion"/></xsl:when>
      <xsl:otherwise><p class="note">The project has no relationships.</p></xsl:otherwise>
    </xsl:choose>
    <xsl:apply-templates select="ProjectComboRelationships[ProjectComboRelationship]"/>
    <xsl:apply-templates select="ProjectTags[ProjectTag]"/>
  </xsl:template>

  <xsl:template match="Settings">
    <h2>Settings</h2>
    <table class="settings">
      <tr><th>Units</th><td>
        <xsl:choose>
          <xsl:when test="$si">SI: flow in cms, stage in m</xsl:when>
          <xsl:otherwise>US: flow in cfs, stage in ft</xsl:otherwise>
        </xsl:choose>
      </td></tr>
      <tr><th>Missing data</th><td>
        <xsl:choose>
          <xsl:when test="translate(@CheckMissing, 'TRUE', 'true') = 'true' or @CheckMissing = '-1' or @CheckMissing = '1'">
            <xsl:text>checked; -901</xsl:text>
            <xsl:for-each select="MissingDataIdentifiers/Value">
              <xsl:text>, </xsl:text>
              <xsl:value-of select="."/>
            </xsl:for-each>
            <xsl:text> mark missing values</xsl:text>
          </xsl:when>
          <xsl:otherwise>not checked</xsl:otherwise>
        </xsl:choose>
      </td></tr>
      <tr><th>Plotting positions</th><td>
        <xsl:text>flow frequency: </xsl:text>
        <xsl:call-template name="plotting-position"><xsl:with-param name="code" select="@plotpositionFF"/></xsl:call-template>
        <xsl:text>; flow duration: </xsl:text>
        <xsl:call-template name="plotting-position"><xsl:with-param name="code" select="@plotpositionFD"/></xsl:call-template>
      </td></tr>
      <tr><th>Computation arrays</th><td>
        <xsl:choose>
          <xsl:when test="@arraysformat = '1'">written as XML files</xsl:when>
          <xsl:when test="@arraysformat = '2'">written to the store file arrays.rkv and as XML files</xsl:when>
          <xsl:otherwise>written to the store file arrays.rkv</xsl:otherwise>
        </xsl:choose>
      </td></tr>
      <tr><th>Working folder</th><td><code><xsl:value-of select="@workingfolder"/></code></td></tr>
    </table>
  </xsl:template>

  <xsl:template name="plotting-position">
    <xsl:param name="code"/>
    <xsl:choose>
      <xsl:when test="$code = '-1'">California</xsl:when>
      <xsl:when test="$code = '0'">Weibull</xsl:when>
      <xsl:when test="$code = '1'">median (asymmetric)</xsl:when>
      <xsl:when test="$code = '2'">normal</xsl:when>
      <xsl:when test="$code = '3'">Gumbel</xsl:when>
      <xsl:when test="$code = '4'">Beard</xsl:when>
      <xsl:when test="$code = '5'">discrete</xsl:when>
      <xsl:when test="$code = '6'">Cunnane</xsl:when>
      <xsl:when test="$code = '7'">median</xsl:when>
      <xsl:otherwise>type <xsl:value-of select="$code"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="flow-regimes">
    <h2>Flow regimes</h2>
    <xsl:choose>
      <xsl:when test="not(FileLocations)"><p class="note">The project has no flow regimes.</p></xsl:when>
      <xsl:otherwise>
        <table>
          <thead>
            <tr><th>Flow regime</th><th>Used</th><th>Series file</th><th>Flow</th><th>Stage</th><th class="num">Period</th></tr>
          </thead>
          <tbody>
            <xsl:apply-templates select="FileLocations"/>
          </tbody>
        </table>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="FileLocations">
    <xsl:variable name="info" select="RKVinfo"/>
    <xsl:variable name="file" select="normalize-space(TimeSeriesRecordFile)"/>
    <xsl:variable name="store"
                  select="translate(substring($file, string-length($file) - 3), 'RKV', 'rkv') = '.rkv'"/>
    <tr>
      <td class="regime">
        <xsl:value-of select="Identifier"/>
        <xsl:if test="@reference = 'true'"><span class="badge">reference</span></xsl:if>
      </td>
      <td>
        <xsl:choose>
          <xsl:when test="$file = ''"><span class="quiet" style="white-space: nowrap">no file</span></xsl:when>
          <xsl:when test="@active = 'false'">inactive</xsl:when>
          <xsl:otherwise>yes</xsl:otherwise>
        </xsl:choose>
      </td>
      <td><code><xsl:value-of select="$file"/></code></td>
      <td>
        <xsl:choose>
          <xsl:when test="$store">
            <code><xsl:value-of select="concat('/', $info/@ApartFlow, '/', $info/@BpartFlow, '/', $info/@CpartFlow, '//1DAY/', $info/@FpartFlow, '/')"/></code>
          </xsl:when>
          <xsl:when test="$file != ''">text file</xsl:when>
        </xsl:choose>
      </td>
      <td>
        <xsl:choose>
          <xsl:when test="not($store)"><xsl:if test="$file != ''">from the file when it has a third column</xsl:if></xsl:when>
          <xsl:when test="$info/@RatingCurve = 'true'">
            <xsl:text>rating curve </xsl:text>
            <code><xsl:value-of select="concat('/', $info/@ApartStage, '/', $info/@BpartStage, '/', $info/@CpartStage, '///', $info/@FpartStage, '/')"/></code>
          </xsl:when>
          <xsl:when test="normalize-space($info/@CpartStage) != ''">
            <code><xsl:value-of select="concat('/', $info/@ApartStage, '/', $info/@BpartStage, '/', $info/@CpartStage, '//1DAY/', $info/@FpartStage, '/')"/></code>
          </xsl:when>
          <xsl:otherwise><span class="quiet">none</span></xsl:otherwise>
        </xsl:choose>
      </td>
      <td class="num">
        <xsl:if test="$info/@starting or $info/@ending">
          <xsl:value-of select="$info/@starting"/> – <xsl:value-of select="$info/@ending"/>
        </xsl:if>
      </td>
    </tr>
  </xsl:template>

  <xsl:template match="ConfTrackDesc">
    <h2>Confidence indexes</h2>
    <table>
      <thead><tr><th>Index</th><th>Description</th></tr></thead>
      <tbody>
        <xsl:for-each select="item">
          <tr><td><xsl:value-of select="@index"/></td><td><xsl:value-of select="@description"/></td></tr>
        </xsl:for-each>
      </tbody>
    </table>
  </xsl:template>

  <!-- One relationship, its settings said in words. -->
  <xsl:template match="Criterion">
    <xsl:variable name="queries" select="StatisticalQueries"/>
    <xsl:variable name="spec" select="$queries/TimeSeriesSpecs"/>
    <section class="relationship">
      <h3>
        <xsl:value-of select="@Name"/>
        <xsl:if test="@ID"> <span class="id"> (relationship <xsl:value-of select="@ID"/>)</span></xsl:if>
      </h3>
      <xsl:if test="normalize-space(Description) != ''">
        <p class="description"><xsl:value-of select="Description"/></p>
      </xsl:if>
      <table class="settings">
        <tr><th>Season</th><td>
          <xsl:choose>
            <xsl:when test="$queries/Seasonal/@Checked = 'true'">
              <xsl:text>from </xsl:text><xsl:value-of select="$queries/Seasonal/From"/>
              <xsl:text> to </xsl:text><xsl:value-of select="$queries/Seasonal/To"/>
              <xsl:text> (month/day) of each water year</xsl:text>
            </xsl:when>
            <xsl:otherwise>the whole water year (10/01 to 09/30)</xsl:otherwise>
          </xsl:choose>
        </td></tr>
        <tr><th>Duration of inundation</th><td>
          <xsl:apply-templates select="$queries/DurationOfInundation"/>
        </td></tr>
        <tr><th>Rate of change</th><td>
          <xsl:apply-templates select="$queries/RateOfChange"/>
        </td></tr>
        <tr><th>Water years</th><td>
          <xsl:apply-templates select="$spec"/>
        </td></tr>
        <tr><th>Result</th><td>
          <xsl:call-template name="analysis"><xsl:with-param name="spec" select="$spec"/></xsl:call-template>
        </td></tr>
        <xsl:apply-templates select="Options"/>
        <xsl:if test="GeographicalQueriesTags/GeographicalQueriesTag">
          <tr><th>Geographical queries</th><td>
            <xsl:for-each select="GeographicalQueriesTags/GeographicalQueriesTag">
              <xsl:if test="position() &gt; 1"><br/></xsl:if>
              <strong><xsl:value-of select="@Name"/></strong>
              <xsl:if test="normalize-space(TagDescription) != ''">: <xsl:value-of select="TagDescription"/></xsl:if>
            </xsl:for-each>
          </td></tr>
        </xsl:if>
      </table>
    </section>
  </xsl:template>

  <xsl:template match="DurationOfInundation">
    <xsl:choose>
      <xsl:when test="@Checked = 'true'">
        <xsl:value-of select="Days"/>
        <xsl:choose>
          <xsl:when test="number(Days) = 1"> day</xsl:when>
          <xsl:otherwise> days</xsl:otherwise>
        </xsl:choose>
        <xsl:text>; for each window compute the </xsl:text>
        <xsl:call-template name="statistic"><xsl:with-param name="compute" select="ComputeType"/></xsl:call-template>
        <xsl:text>, then from the computed values select the </xsl:text>
        <xsl:call-template name="statistic"><xsl:with-param name="compute" select="ComputeTypeValues"/></xsl:call-template>
      </xsl:when>
      <xsl:otherwise><span class="quiet">not used</span></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="statistic">
    <xsl:param name="compute"/>
    <xsl:variable name="type" select="normalize-space($compute/Type)"/>
    <xsl:choose>
      <xsl:when test="$type = '0'">minimum</xsl:when>
      <xsl:when test="$type = '1'">median</xsl:when>
      <xsl:when test="$type = '2'">maximum</xsl:when>
      <xsl:when test="$type = '3'"><xsl:value-of select="$compute/UserDefinedValue"/> % value (user defined)</xsl:when>
      <xsl:when test="$type = '4'">mean</xsl:when>
      <xsl:otherwise>(no statistic chosen)</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="RateOfChange">
    <xsl:choose>
      <xsl:when test="@Checked = 'true'">
        <xsl:variable name="on-stage" select="translate(normalize-space(Param), 'z', 'Z') = 'Z'"/>
        <xsl:choose>
          <xsl:when test="normalize-space(Type) = '1'">rising </xsl:when>
          <xsl:when test="normalize-space(Type) = '-1'">falling </xsl:when>
          <xsl:otherwise>absolute </xsl:otherwise>
        </xsl:choose>
        <xsl:choose>
          <xsl:when test="$on-stage">stage</xsl:when>
          <xsl:otherwise>flow</xsl:otherwise>
        </xsl:choose>
        <xsl:text> change of at most </xsl:text>
        <xsl:value-of select="Value"/>
        <xsl:text> </xsl:text>
        <xsl:choose>
          <xsl:when test="$on-stage"><xsl:value-of select="$stage-units"/></xsl:when>
          <xsl:otherwise><xsl:value-of select="$flow-units"/></xsl:otherwise>
        </xsl:choose>
        <xsl:text> over </xsl:text>
        <xsl:value-of select="Days"/>
        <xsl:text> days, counted back from the end of the season</xsl:text>
      </xsl:when>
      <xsl:otherwise><span class="quiet">not used</span></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="TimeSeriesSpecs">
    <xsl:choose>
      <xsl:when test="@Type = '1'">
        <xsl:text>water years </xsl:text><xsl:value-of select="WaterYearRange/WaterYearFrom"/>
        <xsl:text> to </xsl:text><xsl:value-of select="WaterYearRange/WaterYearTo"/>
      </xsl:when>
      <xsl:when test="@Type = '2'">water year <xsl:value-of select="WaterYearIndividual"/></xsl:when>
      <xsl:when test="@Type = '3'">
        <xsl:variable name="prior" select="$model/Criteria/Criterion[position() = number(current()/PriorCritID)]"/>
        <xsl:text>the water year of the result of </xsl:text>
        <xsl:choose>
          <xsl:when test="$prior">relationship “<xsl:value-of select="$prior/@Name"/>”</xsl:when>
          <xsl:otherwise>a prior relationship (none chosen)</xsl:otherwise>
        </xsl:choose>
      </xsl:when>
      <xsl:otherwise>the entire record</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="analysis">
    <xsl:param name="spec"/>
    <xsl:variable name="exceedance" select="$spec/ExceedanceFreqPct"/>
    <xsl:variable name="percent" select="normalize-space($exceedance)"/>
    <xsl:variable name="kind">
      <xsl:choose>
        <xsl:when test="$exceedance/@IsFrequency = 'false'">flow-duration</xsl:when>
        <xsl:otherwise>flow-frequency</xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:choose>
      <xsl:when test="$exceedance/@Checked = 'true' and $spec/@Lookup = 'true'">
        <xsl:text>reverse lookup: the exceedance of a flow of </xsl:text>
        <xsl:value-of select="$spec/LookupValue"/>
        <xsl:text> </xsl:text>
        <xsl:value-of select="$flow-units"/>
        <xsl:text> from a </xsl:text>
        <xsl:value-of select="$kind"/>
        <xsl:text> analysis</xsl:text>
      </xsl:when>
      <xsl:when test="$exceedance/@Checked = 'true' and number($percent) = -50">
        <xsl:text>the mean, from a </xsl:text>
        <xsl:value-of select="$kind"/>
        <xsl:text> analysis</xsl:text>
      </xsl:when>
      <xsl:when test="$exceedance/@Checked = 'true'">
        <xsl:text>the value exceeded </xsl:text>
        <xsl:value-of select="$percent"/>
        <xsl:text> % of the </xsl:text>
        <xsl:choose>
          <xsl:when test="$kind = 'flow-duration'">time, from a flow-duration analysis</xsl:when>
          <xsl:otherwise>
            <xsl:text>years, from a flow-frequency analysis</xsl:text>
            <xsl:choose>
              <xsl:when test="number($percent) &gt; 50 and number($percent) &lt; 100">
                <xsl:text> (the </xsl:text>
                <xsl:value-of select="format-number(100 div (100 - number($percent)), '#,##0.##')"/>
                <xsl:text>-year low flow: not exceeded in </xsl:text>
                <xsl:value-of select="format-number(100 - number($percent), '#,##0.##')"/>
                <xsl:text> % of the years)</xsl:text>
              </xsl:when>
              <xsl:when test="number($percent) &gt; 0 and number($percent) &lt;= 50">
                <xsl:text> (the </xsl:text>
                <xsl:value-of select="format-number(100 div number($percent), '#,##0.##')"/>
                <xsl:text>-year high flow)</xsl:text>
              </xsl:when>
            </xsl:choose>
          </xsl:otherwise>
        </xsl:choose>
      </xsl:when>
      <xsl:otherwise>the mean of the values (no frequency or duration analysis)</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="Options">
    <tr><th>Hypothesis tracking</th><td>
      <xsl:choose>
        <xsl:when test="@TrackHypotheses = 'true'">
          <xsl:choose>
            <xsl:when test="normalize-space(EcoHealthOption) = '1'">added flow enhances health</xsl:when>
            <xsl:when test="normalize-space(EcoHealthOption) = '-1'">added flow diminishes ecosystem health</xsl:when>
            <xsl:when test="normalize-space(EcoHealthOption) = '2'">added flow affects health according to the table of values</xsl:when>
            <xsl:otherwise>on, with no eco-health direction chosen</xsl:otherwise>
          </xsl:choose>
          <xsl:if test="count(HypoCurve/item) &gt; 1">
            <xsl:call-template name="curve-chart"/>
          </xsl:if>
          <xsl:if test="HypoCurve/item">
            <table class="curve">
              <thead><tr>
                <th class="num">
                  <xsl:choose>
                    <xsl:when test="HypoCurve/item/@flowfreq">Exceedance (%)</xsl:when>
                    <xsl:otherwise>Flow (<xsl:value-of select="$flow-units"/>)</xsl:otherwise>
                  </xsl:choose>
                </th>
                <th class="num">Eco-health value</th>
              </tr></thead>
              <tbody>
                <xsl:for-each select="HypoCurve/item">
                  <tr>
                    <td class="num">
                      <xsl:choose>
                        <xsl:when test="@flowfreq"><xsl:value-of select="@flowfreq"/></xsl:when>
                        <xsl:otherwise><xsl:value-of select="@flow"/></xsl:otherwise>
                      </xsl:choose>
                    </td>
                    <td class="num"><xsl:value-of select="@value"/></td>
                  </tr>
                </xsl:for-each>
              </tbody>
            </table>
          </xsl:if>
        </xsl:when>
        <xsl:otherwise><span class="quiet">off</span></xsl:otherwise>
      </xsl:choose>
    </td></tr>
    <tr><th>Confidence</th><td>
      <xsl:variable name="stars" select="number(normalize-space(Confidence))"/>
      <span class="stars" title="{$stars} of 5">
        <xsl:value-of select="concat(substring('★★★★★', 1, $stars), substring('☆☆☆☆☆', 1, 5 - $stars))"/>
      </span>
      <xsl:choose>
        <xsl:when test="@TrackConfidence = 'true'">
          <xsl:text>; tracked for index </xsl:text>
          <xsl:variable name="selected" select="normalize-space(translate(IndexesSelected, 'abcdefghijklmnopqrstuvwxyz', 'ABCDEFGHIJKLMNOPQRSTUVWXYZ'))"/>
          <xsl:choose>
            <xsl:when test="$selected = ''">(none selected)</xsl:when>
            <xsl:otherwise><xsl:value-of select="$selected"/></xsl:otherwise>
          </xsl:choose>
        </xsl:when>
        <xsl:otherwise>; not tracked</xsl:otherwise>
      </xsl:choose>
    </td></tr>
    <tr><th>Computation arrays</th><td>
      <xsl:choose>
        <xsl:when test="@WriteCompArray = 'true'">written</xsl:when>
        <xsl:otherwise><span class="quiet">not written</span></xsl:otherwise>
      </xsl:choose>
    </td></tr>
  </xsl:template>

  <xsl:template match="ProjectComboRelationships">
    <h2>Combo relationships</h2>
    <table>
      <thead><tr><th>Combo relationship</th><th>Primary layer</th><th>Combined with</th></tr></thead>
      <tbody>
        <xsl:for-each select="ProjectComboRelationship">
          <tr>
            <td><xsl:value-of select="@Name"/></td>
            <td><xsl:value-of select="ProjectPrimaryLayer/@Name"/></td>
            <td>
              <xsl:for-each select="ProjectConnectedLayers/ProjectConnectedLayer">
                <xsl:if test="position() &gt; 1"><br/></xsl:if>
                <xsl:value-of select="@Name"/>
                <xsl:if test="@Action != ''"> (<xsl:value-of select="@Action"/>)</xsl:if>
              </xsl:for-each>
            </td>
          </tr>
        </xsl:for-each>
      </tbody>
    </table>
  </xsl:template>

  <xsl:template match="ProjectTags">
    <h2>Project tags</h2>
    <p>
      <xsl:for-each select="ProjectTag">
        <xsl:if test="position() &gt; 1">, </xsl:if>
        <xsl:value-of select="@Name"/>
      </xsl:for-each>
    </p>
  </xsl:template>
  <!-- The hypothesis curve: eco-health against flow (or chance of exceedance), one point per item. -->
  <xsl:template name="curve-chart">
    <xsl:variable name="items" select="HypoCurve/item"/>
    <xsl:variable name="by-frequency" select="boolean($items/@flowfreq)"/>
    <xsl:variable name="x-low">
      <xsl:for-each select="$items"><xsl:sort select="number(@flowfreq | @flow[not(../@flowfreq)])" data-type="number"/>
        <xsl:if test="position() = 1"><xsl:value-of select="number(@flowfreq | @flow[not(../@flowfreq)])"/></xsl:if>
      </xsl:for-each>
    </xsl:variable>
    <xsl:variable name="x-high">
      <xsl:for-each select="$items"><xsl:sort select="number(@flowfreq | @flow[not(../@flowfreq)])" data-type="number" order="descending"/>
        <xsl:if test="position() = 1"><xsl:value-of select="number(@flowfreq | @flow[not(../@flowfreq)])"/></xsl:if>
      </xsl:for-each>
    </xsl:variable>
    <xsl:variable name="y-high">
      <xsl:for-each select="$items"><xsl:sort select="number(@value)" data-type="number" order="descending"/>
        <xsl:if test="position() = 1"><xsl:value-of select="number(@value)"/></xsl:if>
      </xsl:for-each>
    </xsl:variable>
    <xsl:variable name="y-low">
      <xsl:for-each select="$items"><xsl:sort select="number(@value)" data-type="number"/>
        <xsl:if test="position() = 1"><xsl:value-of select="number(@value)"/></xsl:if>
      </xsl:for-each>
    </xsl:variable>
    <xsl:variable name="x-span">
      <xsl:choose><xsl:when test="$x-high &gt; $x-low"><xsl:value-of select="$x-high - $x-low"/></xsl:when><xsl:otherwise>1</xsl:otherwise></xsl:choose>
    </xsl:variable>
    <xsl:variable name="y-span">
      <xsl:choose><xsl:when test="$y-high &gt; $y-low"><xsl:value-of select="$y-high - $y-low"/></xsl:when><xsl:otherwise>1</xsl:otherwise></xsl:choose>
    </xsl:variable>
    <xsl:variable name="w" select="360"/>
    <xsl:variable name="h" select="150"/>
    <svg class="chart curve-chart" width="{$w + 80}" height="{$h + 56}"
         viewBox="0 0 {$w + 80} {$h + 56}" role="img">
      <title>Hypothesis curve</title>
      <g transform="translate(60, 8)">
        <line class="axis" x1="0" y1="0" x2="0" y2="{$h}"/>
        <line class="axis" x1="0" y1="{$h}" x2="{$w}" y2="{$h}"/>
        <text x="-6" y="{$h + 4}" text-anchor="end"><xsl:value-of select="format-number($y-low, '#,##0.##')"/></text>
        <text x="-6" y="4" text-anchor="end"><xsl:value-of select="format-number($y-low + $y-span, '#,##0.##')"/></text>
        <text x="0" y="{$h + 16}" text-anchor="middle"><xsl:value-of select="format-number($x-low, '#,##0.##')"/></text>
        <text x="{$w}" y="{$h + 16}" text-anchor="middle"><xsl:value-of select="format-number($x-low + $x-span, '#,##0.##')"/></text>
        <xsl:variable name="points">
          <xsl:for-each select="$items">
            <xsl:variable name="x" select="number(@flowfreq | @flow[not(../@flowfreq)])"/>
            <xsl:value-of select="concat(format-number(($x - $x-low) div $x-span * $w, '0.##'), ',',
                                         format-number($h - (number(@value) - $y-low) div $y-span * $h, '0.##'), ' ')"/>
          </xsl:for-each>
        </xsl:variable>
        <polyline fill="none" stroke="#1f5f8b" stroke-width="1.5" points="{normalize-space($points)}"/>
        <xsl:for-each select="$items">
          <xsl:variable name="x" select="number(@flowfreq | @flow[not(../@flowfreq)])"/>
          <circle class="point" r="3" fill="#1f5f8b" cx="{format-number(($x - $x-low) div $x-span * $w, '0.##')}"
                  cy="{format-number($h - (number(@value) - $y-low) div $y-span * $h, '0.##')}">
            <title><xsl:value-of select="concat(format-number($x, '#,##0.##'), ' → ', format-number(@value, '#,##0.##'))"/></title>
          </circle>
        </xsl:for-each>
        <text class="axis-label x-label" x="{$w div 2}" y="{$h + 36}" text-anchor="middle">
          <xsl:choose>
            <xsl:when test="$by-frequency">Chance of exceedance (%)</xsl:when>
            <xsl:otherwise>Flow (<xsl:value-of select="$flow-units"/>)</xsl:otherwise>
          </xsl:choose>
        </text>
        <text class="axis-label y-label" transform="translate(-44, {$h div 2}) rotate(-90)" text-anchor="middle">Eco-health value</text>
      </g>
    </svg>
  </xsl:template>
</xsl:stylesheet>
