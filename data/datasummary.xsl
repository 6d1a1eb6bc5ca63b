<?xml version="1.0" encoding="UTF-8"?>
<!-- Quor data summary ("quordatasummary.xml"): per relationship, the water years each flow regime offered
     and those found missing. Self-contained so that it can be copied beside a document. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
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
table { border-collapse: collapse; margin: 6px 0 14px; }
th, td { border: 1px solid var(--line); padding: 4px 10px; text-align: left; vertical-align: top; }
th { background: var(--head); font-weight: 600; }
th.num, td.num { text-align: right; white-space: nowrap; font-variant-numeric: tabular-nums; }
td.regime { white-space: nowrap; }
.quiet { color: var(--muted); font-style: italic; }
.missing-years { color: var(--bad); }
@media print {
  body { background: none !important; font-size: 10pt; }
  main { max-width: none; padding: 0; background: none; }
  h2 { break-after: avoid; page-break-after: avoid; }
  section { break-inside: avoid; page-break-inside: avoid; }
  tr { break-inside: avoid; page-break-inside: avoid; }
  th { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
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
      <table>
        <thead>
          <tr>
            <th>Flow regime</th>
            <th class="num">Period of record</th>
            <th>Water years analysed</th>
            <th class="num">Valid water years</th>
            <th>Missing water years</th>
          </tr>
        </thead>
        <tbody>
          <xsl:for-each select="$data-sets">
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
              <td class="num"><xsl:value-of select="Relationship/@validwy"/></td>
              <td>
                <xsl:choose>
                  <xsl:when test="normalize-space(Relationship/@missingwy) = ''">
                    <span class="quiet">none</span>
                  </xsl:when>
                  <xsl:otherwise>
                    <span class="missing-years"><xsl:value-of select="Relationship/@missingwy"/></span>
                  </xsl:otherwise>
                </xsl:choose>
              </td>
            </tr>
          </xsl:for-each>
        </tbody>
      </table>
    </section>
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
