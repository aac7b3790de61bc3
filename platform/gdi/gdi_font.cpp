/*
 * Turns a LOGFONT into a Qt font with metrics and character widths in logical units. Realize first
 * looks for an existing realisation, on the font object and then in a cache shared by equal
 * descriptions. Failing that, it resolves the face name, measures the face at a trial size,
 * derives the em from the requested height and computes the metrics. Character advances are
 * measured later, on demand, and kept in the realisation. Since realisations are shared, a change
 * to one shows in all font objects using it.
 */
#include "platform/gdi/gdi_font_qt.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "platform/base/code_page.h"

namespace tessaly {
namespace {

// Pairs a requested face name with the family that stands in for it and the FF_ value to report.
struct Substitute {
  const char* face;
  const char* family;
  uint8_t family4;
};

// Core Windows faces and their metric-compatible (or nearest) installed faces.
constexpr Substitute kSubstitutes[] = {
    {"Arial", "Liberation Sans", FF_SWISS},
    {"Helvetica", "Liberation Sans", FF_SWISS},
    {"MS Sans Serif", "Liberation Sans", FF_SWISS},
    {"Helv", "Liberation Sans", FF_SWISS},
    {"System", "Liberation Sans", FF_SWISS},
    {"Times New Roman", "Liberation Serif", FF_ROMAN},
    {"Times", "Liberation Serif", FF_ROMAN},
    {"Tms Rmn", "Liberation Serif", FF_ROMAN},
    {"MS Serif", "Liberation Serif", FF_ROMAN},
    {"Courier New", "Liberation Mono", FF_MODERN},
    {"Courier", "Liberation Mono", FF_MODERN},
};

bool HasFamily(const QString& family) {
  const QStringList all = QFontDatabase::families();
  return std::any_of(all.begin(), all.end(), [&](const QString& f) { return f.compare(family, Qt::CaseInsensitive) == 0; });
}

// Returns the database's own spelling, so "dejavu sans" becomes the name Qt lists; an unknown name
// comes back unchanged.
QString ExactFamily(const QString& family) {
  for (const QString& f : QFontDatabase::families()) {
    if (f.compare(family, Qt::CaseInsensitive) == 0) return f;
  }
  return family;
}

// Goes by words in the name. Mono is tested first, so "DejaVu Sans Mono" is FF_MODERN, and the
// check for sans keeps "Sans Serif" out of FF_ROMAN. Names with none of these words count as
// FF_SWISS.
uint8_t GuessFamily(const QString& family) {
  QString f = family.toLower();
  if (f.contains("mono") || f.contains("courier")) return FF_MODERN;
  if (f.contains("serif") && !f.contains("sans")) return FF_ROMAN;
  return FF_SWISS;
}

}  // namespace

// Tries the substitute table, then an installed family of that name, then a default chosen by
// pitch and family. A table match wins even if the real face is installed, and reports the table's
// spelling: "arial" comes back as "Arial".
ResolvedFace ResolveFace(std::string_view face, uint8_t pitchAndFamily) {
  ResolvedFace r;
  QString wanted = QString::fromStdU16String(DecodeAnsi(face)).trimmed();
  for (const Substitute& s : kSubstitutes) {
    if (wanted.compare(QString::fromLatin1(s.face), Qt::CaseInsensitive) == 0 && HasFamily(s.family)) {
      r.family = QString::fromLatin1(s.family);
      r.reported = s.face;
      r.family4 = s.family4;
      r.fixedPitch = s.family4 == FF_MODERN;
      return r;
    }
  }
  if (!wanted.isEmpty() && HasFamily(wanted)) {
    r.family = ExactFamily(wanted);
    r.family4 = GuessFamily(r.family);
    r.fixedPitch = QFontDatabase::isFixedPitch(r.family);
    r.reported = std::string(face);
    return r;
  }
  uint8_t fam = pitchAndFamily & 0xF0;
  // Fixed pitch outranks the family: 0x11 (fixed, roman) gives Liberation Mono, while 0x12 gives
  // Liberation Serif.
  bool fixed = (pitchAndFamily & 0x03) == FIXED_PITCH || fam == FF_MODERN;
  r.family = fixed ? "Liberation Mono" : fam == FF_ROMAN ? "Liberation Serif" : "Liberation Sans";
  r.family4 = fixed ? FF_MODERN : fam == FF_ROMAN ? FF_ROMAN : FF_SWISS;
  r.fixedPitch = fixed;
  r.reported = r.family.toStdString();
  return r;
}

// Measures a character once and answers from the tables afterwards: an array for the first 256
// codes, a map for the rest.
int RealizedFont::advance(char16_t ch) {
  int16_t* slot = nullptr;
  if (ch < 256) {
    slot = &latinAdvance[ch];
    if (*slot >= 0) return *slot;
  } else if (auto it = otherAdvance.find(ch); it != otherAdvance.end()) {
    return it->second;
  }
  double w = 0;
  QString s(QChar(static_cast<ushort>(ch)));
  QList<quint32> glyphs = raw.glyphIndexesForString(s);
  // Glyph 0 is the missing-glyph box, so its width is not used and the character is measured
  // through QFont, which can fall back to other families.
  if (!glyphs.isEmpty() && glyphs[0] != 0) {
    QList<QPointF> adv = raw.advancesForGlyphIndexes(glyphs);
    if (!adv.isEmpty()) w = adv[0].x();
  } else {
    QFont f = font;
    // QFont takes whole pixel sizes only. Measuring at 16 times the em and dividing keeps the
    // fraction: an em of 12.5 is measured at 200 pixels.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(emLogical * 16))));
    w = QFontMetricsF(f).horizontalAdvance(s) / 16.0;
  }
  // The lower bound matters for the array, where a negative value means not yet measured.
  auto v = static_cast<int16_t>(std::clamp<long>(std::lround(w), 0, 32767));
  if (slot) *slot = v;
  else otherAdvance[ch] = v;
  return v;
}

// Keeps just one device size. The returned reference shows another size after a call with a
// different em, so don't hold on to it across calls.
const QRawFont& RealizedFont::atDeviceSize(double em) {
  if (em != deviceEm) {
    deviceRaw = raw;
    deviceRaw.setPixelSize(std::max(em, 0.5));
    deviceEm = em;
  }
  return deviceRaw;
}

static TEXTMETRIC MetricsOf(const RealizedFont& r, const LOGFONT& lf, const ResolvedFace& face, int dpi) {
  TEXTMETRIC tm;
  auto round16 = [](double v) { return static_cast<int16_t>(std::clamp<long>(std::lround(v), -32768, 32767)); };
  tm.tmAscent = round16(r.raw.ascent());
  tm.tmDescent = round16(r.raw.descent());
  // Summed from the rounded parts so the three fields agree: 14.5 and 3.4 give 15 + 3 = 18. With
  // an em of 16 the internal leading is then 2.
  tm.tmHeight = static_cast<int16_t>(tm.tmAscent + tm.tmDescent);
  tm.tmInternalLeading = static_cast<int16_t>(std::max(0, tm.tmHeight - round16(r.emLogical)));
  tm.tmExternalLeading = round16(r.raw.leading());
  tm.tmAveCharWidth = round16(r.raw.averageCharWidth());
  tm.tmMaxCharWidth = round16(r.raw.maxCharWidth());
  tm.tmWeight = static_cast<int16_t>(r.raw.weight() > 0 ? r.raw.weight() : (lf.lfWeight ? lf.lfWeight : FW_NORMAL));
  tm.tmItalic = r.raw.style() != QFont::StyleNormal ? 1 : 0;
  tm.tmUnderlined = lf.lfUnderline ? 1 : 0;
  tm.tmStruckOut = lf.lfStrikeOut ? 1 : 0;
  // A variable FF_SWISS face gives 0x20 | 0x04 | 0x02 | 0x01 = 0x27, a fixed FF_MODERN one 0x36.
  tm.tmPitchAndFamily = static_cast<uint8_t>(face.family4 | TMPF_TRUETYPE | TMPF_VECTOR |
                                             (face.fixedPitch ? 0 : TMPF_FIXED_PITCH));
  tm.tmCharSet = lf.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : lf.lfCharSet;
  tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = static_cast<int16_t>(dpi);
  return tm;
}

// Realisations by LOGFONT and resolution, shared by font objects made from
// the same description (the view makes and deletes a font per field and
// paint), so Qt's glyph caches survive between them.
using RealizationKey = std::pair<std::array<uint8_t, kLogFontSize>, int>;
std::map<RealizationKey, std::shared_ptr<RealizedFont>>& Realizations() {
  static std::map<RealizationKey, std::shared_ptr<RealizedFont>> cache;
  return cache;
}
constexpr size_t kMaxRealizations = 128;

RealizedFont& Realize(FontObject& font, int dpi) {
  if (font.realized) return *font.realized;
  RealizationKey key{{}, dpi};
  EncodeLogFont(font.logFont, key.first);
  auto& cache = Realizations();
  if (auto it = cache.find(key); it != cache.end()) {
    font.realized = it->second;
    return *font.realized;
  }
  // Clearing drops only the cache's share. Font objects that already hold a realisation keep it
  // alive, so their references stay valid.
  if (cache.size() >= kMaxRealizations) cache.clear();
  const LOGFONT& lf = font.logFont;
  ResolvedFace face = ResolveFace(FaceName(lf), lf.lfPitchAndFamily);
  auto r = std::make_shared<RealizedFont>();
  // The array starts as zeros, which advance would take for measured widths.
  r->latinAdvance.fill(-1);
  r->font = QFont(face.family);
  int weight = lf.lfWeight == 0 ? FW_NORMAL : std::clamp<int>(lf.lfWeight, 1, 1000);
  r->font.setWeight(static_cast<QFont::Weight>(weight));
  r->font.setItalic(lf.lfItalic != 0);
  // A trial size, used only to learn the ratio of cell to em; the real size is set below.
  r->font.setPixelSize(100);
  r->faceName = face.reported;
  r->raw = QRawFont::fromFont(r->font);
  // Height semantics: a positive height is the cell (ascent + descent), a
  // negative one the em; 0 asks for a 16-unit cell.
  double cellPerEm = 1.0;
  if (r->raw.isValid() && r->raw.pixelSize() > 0) {
    cellPerEm = (r->raw.ascent() + r->raw.descent()) / r->raw.pixelSize();
    if (cellPerEm <= 0) cellPerEm = 1.0;
  }
  double height = lf.lfHeight == 0 ? 16.0 : std::abs(static_cast<double>(lf.lfHeight));
  // With a ratio of 1.125, a height of 18 gives an em of 16, while -18 gives an em of 18.
  r->emLogical = lf.lfHeight < 0 ? height : height / cellPerEm;
  // Must come before MetricsOf, which reads ascent, descent and widths from the raw font at its
  // current size.
  r->raw.setPixelSize(r->emLogical);
  r->metrics = MetricsOf(*r, lf, face, dpi);
  font.realized = r;
  cache[key] = r;
  return *r;
}

RealizedFont* SelectedFont(DeviceContext& c) {
  FontObject* f = FontOf(c.state.font);
  if (!f) return nullptr;
  return &Realize(*f, c.caps.logPixelsY);
}

}  // namespace tessaly
