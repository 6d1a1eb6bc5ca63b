<?xml version="1.0" encoding="UTF-8"?>
<!-- Quor computation arrays: the final result, the ranked frequency or duration table with the selected row
     marked, and per season the daily values, trial windows, changes and results. Self-contained so that it
     can be copied beside a document. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="yes" doctype-system="about:legacy-compat"/>

  <!-- Change queries on stage hold the stage first and the flow second. -->
  <xsl:variable name="first-label">
    <xsl:choose><xsl:when test="/arrays/criterion[1]/options/@parmselection = 'Z'">Stage</xsl:when><xsl:otherwise>Flow</xsl:otherwise></xsl:choose>
  </xsl:variable>
  <xsl:variable name="second-label">
    <xsl:choose><xsl:when test="/arrays/criterion[1]/options/@parmselection = 'Z'">Flow</xsl:when><xsl:otherwise>Stage</xsl:otherwise></xsl:choose>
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
table { border-collapse: collapse; margin: 6px 0 14px; }
th, td { border: 1px solid var(--line); padding: 3px 9px; text-align: left; vertical-align: top; }
th { background: var(--head); font-weight: 600; }
th.num, td.num { text-align: right; white-space: nowrap; font-variant-numeric: tabular-nums; }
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
  th, tr.selected td { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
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
    </p>
    <xsl:if test="normalize-space(@missingwy) != ''">
      <p class="warning">Missing water years: <xsl:value-of select="@missingwy"/></p>
    </xsl:if>
    <xsl:apply-templates select="options"/>

    <h2>Result</h2>
    <xsl:choose>
      <xsl:when test="result">
        <table>
          <thead>
            <tr>
              <th class="num">Flow</th>
              <xsl:if test="$has-stage"><th class="num">Stage</th></xsl:if>
              <th class="num">Water year</th><th class="num">Date</th><th class="num">Rank</th>
              <th class="num">Exceedance</th><th class="num">Eco value</th>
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
        </table>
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
      <xsl:if test="@calctype != ''">
        <xsl:text>Calculation type </xsl:text>
        <xsl:value-of select="@calctype"/>
        <xsl:if test="@parmselection != ''">
          <xsl:choose>
            <xsl:when test="@calctype = '1'"> (rising)</xsl:when>
            <xsl:when test="@calctype = '-1'"> (falling)</xsl:when>
            <xsl:when test="@calctype = '0'"> (absolute change)</xsl:when>
          </xsl:choose>
        </xsl:if>
      </xsl:if>
      <xsl:if test="@parmselection != ''">
        <xsl:text> · change measured on </xsl:text>
        <xsl:choose>
          <xsl:when test="@parmselection = 'Z'">stage</xsl:when>
          <xsl:otherwise>flow</xsl:otherwise>
        </xsl:choose>
      </xsl:if>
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
    <table>
      <thead>
        <tr>
          <th class="num">Rank</th>
          <th class="num">Flow</th>
          <xsl:if test="$has-stage"><th class="num">Stage</th></xsl:if>
          <th class="num">
            <xsl:choose>
              <xsl:when test="self::freqanalysis">Water year</xsl:when>
              <xsl:otherwise>Date</xsl:otherwise>
            </xsl:choose>
          </th>
          <th class="num">Exceedance</th>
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
    </table>
  </xsl:template>

  <xsl:template match="annual">
    <xsl:param name="has-stage"/>
    <h2>Annual series</h2>
    <table>
      <thead>
        <tr>
          <th class="num">Water year</th><th class="num">Date</th><th class="num">Flow</th>
          <xsl:if test="$has-stage"><th class="num">Stage</th></xsl:if>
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
    </table>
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
          <thead><tr><th class="num">Window from</th><th class="num">Value</th></tr></thead>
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
          <thead><tr><th class="num">Window from</th><th class="num">Change</th></tr></thead>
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
              <th class="num">Date</th><th class="num"><xsl:value-of select="$first-label"/></th>
              <xsl:if test="value2"><th class="num"><xsl:value-of select="$second-label"/></th></xsl:if>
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

  <xsl:template name="number">
    <xsl:param name="value"/>
    <xsl:choose>
      <xsl:when test="normalize-space($value) = '' or number($value) = -901">
        <span class="missing">missing</span>
      </xsl:when>
      <xsl:when test="string(number($value)) = 'NaN'"><xsl:value-of select="$value"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="format-number($value, '#,##0.####')"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="fraction">
    <xsl:param name="value"/>
    <xsl:if test="normalize-space($value) != '' and string(number($value)) != 'NaN'">
      <xsl:value-of select="format-number($value * 100, '#,##0.0##')"/>
      <xsl:text> %</xsl:text>
    </xsl:if>
  </xsl:template>
</xsl:stylesheet>
