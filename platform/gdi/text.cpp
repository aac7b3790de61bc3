// Text metrics, extents and drawing (TextOut, ExtTextOut, DrawText).
#include "platform/gdi/text.h"

#include <QGlyphRun>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/code_page.h"
#include "platform/gdi/device_rect_qt.h"
#include "platform/gdi/gdi_font_qt.h"
#include "platform/gdi/raster_access_qt.h"
#include "platform/gdi/surface_dc_qt.h"

namespace tessaly {
namespace {

// Characters of a text and their logical start positions relative to the
// text's origin; x.back() is the whole width.
struct TextLayout {
  std::u16string chars;
  // One entry longer than chars, so x[i + 1] is the end of character i.
  std::vector<int32_t> x;
};

// Advances of 7 and 5 with extra 1 give x = {0, 8, 14}. A dx array replaces both the advance and
// extra; it is indexed by decoded character, not by byte, and needs an entry for each. Empty text
// gives x = {0}, so x.back() is valid then too.
TextLayout Layout(RealizedFont& font, std::string_view bytes, int extra, const int16_t* dx) {
  TextLayout t;
  t.chars = DecodeAnsi(bytes);
  t.x.reserve(t.chars.size() + 1);
  int32_t pos = 0;
  for (size_t i = 0; i < t.chars.size(); ++i) {
    t.x.push_back(pos);
    pos += dx ? dx[i] : font.advance(t.chars[i]) + extra;
  }
  t.x.push_back(pos);
  return t;
}

std::string_view Bytes(const char* text, int count) {
  if (!text || count <= 0) return {};
  return std::string_view(text, static_cast<size_t>(count));
}

struct DrawRequest {
  int x = 0;
  int y = 0;
  // Borrowed: the layout must stay alive until DrawRun returns.
  const TextLayout* layout = nullptr;
  std::optional<QRect> clip;        // device
  std::optional<QRect> opaqueRect;  // device, filled with the background colour
  bool opaqueCell = false;
  int underlineChar = -1;           // a prefix-marked character
};

// Cuts r to the access rectangles itself, because row() is valid only inside them. It does not
// call touch(), so the caller has to report the area.
void FillDevice(RasterAccess& access, const QRect& r, uint32_t colour) {
  for (const QRect& clip : access.rects()) {
    QRect part = clip.intersected(r);
    for (int y = part.top(); y <= part.bottom(); ++y) std::fill_n(access.row(y) + part.left(), part.width(), colour);
  }
}

// Glyph bitmaps sit at rounded positions and hinting moves outlines a little:
// a glyph's pixels stay within its box widened by this (device pixels), plus
// a sixteenth of an em.
constexpr int kInkMargin = 2;

// The device pixels the glyphs can ink: their boxes at their positions.
QRect GlyphInkBounds(const QRawFont& raw, const QList<quint32>& glyphs, const QList<QPointF>& positions, double em) {
  QRectF ink;
  for (qsizetype i = 0; i < glyphs.size(); ++i) {
    const QRectF box = raw.boundingRect(glyphs[i]);
    // The box is relative to the glyph's baseline point, so it is moved to the glyph's position.
    // Blank glyphs such as spaces have an empty box and add nothing.
    if (!box.isEmpty()) ink |= box.translated(positions[i]);
  }
  if (ink.isEmpty()) return {};
  // An em of 20 gives 2 + ceil(1.25) = 4 pixels on each side.
  const int margin = kInkMargin + static_cast<int>(std::ceil(em / 16));
  return ink.toAlignedRect().adjusted(-margin, -margin, margin, margin);
}

// Works in a fixed order: bounds and clip, glyph positions, bars, loading, background, then either
// the text sink or the pixels. The background has to come before the glyphs, which are drawn over
// it.
void DrawRun(DeviceContext& c, RealizedFont& font, const DrawRequest& req) {
  const DcState s = PixelState(c);  // glyphs at the target's own resolution
  const TextLayout& t = *req.layout;
  const TEXTMETRIC& tm = font.metrics;
  const int width = t.x.back();
  // Spacing from dx or a negative extra can make the total width negative; the cell then gets no
  // width instead of being turned round.
  QRect cell = DeviceRect(s, req.x, req.y, req.x + std::max(width, 0), req.y + tm.tmHeight);
  const double em = font.emLogical * s.mapY.scale();
  const int slack = static_cast<int>(std::ceil(em)) + 2;  // overhangs of italics and wide glyphs
  QRect bounds = cell.adjusted(-slack, -slack, slack, slack);
  if (req.opaqueRect) bounds |= *req.opaqueRect;
  // Applied after the union with opaqueRect, so the clip limits the background as well as the
  // glyphs.
  if (req.clip) bounds &= *req.clip;

  // Text handed to a sink draws no pixels but the opaque background, so a
  // monochrome target (a printer's page) is not copied to 32 bits and back
  // for it: only the background's pixels are written, none read.
  const bool toSink = static_cast<bool>(c.textSink);
  const bool opaque = req.opaqueRect || req.opaqueCell;
  using Pixels = RasterAccess::Pixels;
  RasterAccess access(c, bounds, !toSink || opaque ? Pixels::kOnDemand : Pixels::kNone);
  // With nothing visible, a text sink is not called either.
  if (access.empty()) return;
  const QRawFont& raw = font.atDeviceSize(em);
  const double baseline = s.mapY.toDevice(req.y + tm.tmAscent);
  QList<quint32> glyphs;
  QList<QPointF> positions;
  std::vector<size_t> fallback;
  const QList<quint32> all = raw.glyphIndexesForString(QString::fromStdU16String(t.chars));
  for (size_t i = 0; i < t.chars.size(); ++i) {
    // A missing entry or glyph 0 means that the font lacks the character. Such characters go to
    // the fallback font, except spaces, which have nothing to draw.
    quint32 g = i < static_cast<size_t>(all.size()) ? all[static_cast<qsizetype>(i)] : 0;
    if (g != 0) {
      glyphs.push_back(g);
      positions.push_back(QPointF(s.mapX.toDevice(req.x + t.x[i]), baseline));
    } else if (t.chars[i] != u' ') {
      fallback.push_back(i);
    }
  }
  // Underline and strike-out: 1/20 em thick, at least one device pixel.
  std::vector<QRect> bars;
  // An em of 40 gives 2 pixels; an em of 8 rounds to 0 and is raised to 1.
  const int thick = std::max(1, static_cast<int>(std::lround(em / 20)));
  auto bar = [&](int from, int to, double yDevice) {
    int top = static_cast<int>(std::lround(yDevice));
    // The QRect corners are inclusive while `to` is exclusive: from 10 to 20 covers pixels 10..19.
    // That is why the callers below pass cell.right() + 1.
    bars.push_back(QRect(QPoint(from, top), QPoint(to - 1, top + thick - 1)));
  };
  // Keeps the underline at least one pixel below the baseline, even when the font reports a
  // smaller offset.
  const double underY = baseline + std::max(1.0, raw.underlinePosition());
  if (font.metrics.tmUnderlined) bar(cell.left(), cell.right() + 1, underY);
  if (font.metrics.tmStruckOut) bar(cell.left(), cell.right() + 1, baseline - raw.xHeight() / 2);
  if (req.underlineChar >= 0 && req.underlineChar < static_cast<int>(t.chars.size())) {
    bar(s.mapX.toDevice(req.x + t.x[req.underlineChar]), s.mapX.toDevice(req.x + t.x[req.underlineChar + 1]), underY);
  }

  // What the call may change. A monochrome target is copied to 32 bits and
  // back only there: the glyphs' own pixels, the bars and the background,
  // not the cell with an em of slack around it.
  QRect drawn = bounds;
  // The ink of fallback characters is not measured here, so a run that has any keeps the full
  // bounds.
  if (!toSink && access.mono() && fallback.empty()) {
    QRect reach = GlyphInkBounds(raw, glyphs, positions, em);
    auto add = [&](const QRect& r) {
      if (!r.isEmpty()) reach |= r;
    };
    for (const QRect& b : bars) add(b);
    if (req.opaqueRect) add(*req.opaqueRect);
    if (req.opaqueCell) add(cell);
    drawn = reach & bounds;
  }
  // Has to come before any drawing: the whole of `drawn` is packed back at the end, and a pixel
  // neither loaded nor written would put garbage into the bitmap.
  if (!toSink) access.load(drawn);
  const uint32_t textColour = access.colour(s.textColour);
  const uint32_t bk = access.colour(s.bkColour);
  auto fillBackground = [&](const QRect& r) {
    FillDevice(access, r, bk);
    if (!toSink) return;
    // On the sink path nothing was loaded, so only the pixels just filled may be reported.
    // Touching all of r would also pack unloaded pixels between the clip rectangles. Without a
    // sink, the touch at the end covers the background.
    for (const QRect& clip : access.rects()) access.touch(clip.intersected(r));
  };
  if (req.opaqueRect) fillBackground(req.opaqueRect->intersected(bounds));
  if (req.opaqueCell) fillBackground(cell.intersected(bounds));

  SurfaceTextRun run;
  if (toSink) {
    run.rawFont = raw;
    run.glyphs = glyphs;
    run.positions = positions;
    run.chars = t.chars;
    run.colour = QColor::fromRgb(textColour);
    for (const QRect& r : access.rects()) run.clip += r;
    if (!fallback.empty()) {
      run.fallbackFont = font.font;
      run.fallbackFont.setPixelSize(std::max(1, static_cast<int>(std::lround(em))));
      for (size_t i : fallback) {
        run.fallbackChars.push_back(t.chars[i]);
        run.fallbackPositions.push_back(QPointF(s.mapX.toDevice(req.x + t.x[i]), baseline));
      }
    }
    for (const QRect& b : bars) run.lines.push_back(b);
    // The sink runs while the access is still open, so the background reaches a monochrome bitmap
    // or onDrawn only after the sink returns.
    c.textSink(run);
    return;
  }
  if (!drawn.isEmpty()) {
    QPainter p(access.image());
    // A monochrome target keeps only black and white, so grey edge pixels would be thresholded
    // into ragged shapes.
    p.setRenderHint(QPainter::TextAntialiasing, !access.mono());
    QRegion clipRegion;
    // Restricting the clip to `drawn` keeps the painter off pixels that were not loaded and will
    // not be packed.
    for (const QRect& r : access.rects()) clipRegion += r & drawn;
    // The clip region is read in the painter's current coordinates, so the translation must be set
    // before it.
    p.translate(access.imageOffset());
    p.setClipRegion(clipRegion);
    p.setPen(QColor::fromRgb(textColour));
    if (!glyphs.isEmpty()) {
      QGlyphRun glyphRun;
      glyphRun.setRawFont(raw);
      glyphRun.setGlyphIndexes(glyphs);
      glyphRun.setPositions(positions);
      p.drawGlyphRun(QPointF(0, 0), glyphRun);
    }
    if (!fallback.empty()) {
      QFont f = font.font;
      // Converts the em from pixels to points at the image's resolution: 16 pixels at 96 dpi are
      // 12 points.
      f.setPointSizeF(std::max(em, 0.5) * 72.0 / std::max(1, access.image()->logicalDpiY()));
      p.setFont(f);
      for (size_t i : fallback) {
        p.drawText(QPointF(s.mapX.toDevice(req.x + t.x[i]), baseline),
                   QString(QChar(static_cast<ushort>(t.chars[i]))));
      }
    }
  }
  // The painter's scope has ended, so it no longer works on the image while the bars are written
  // straight into the pixels.
  for (const QRect& b : bars) FillDevice(access, b, textColour);
  access.touch(drawn);
}

// Sets font in both outcomes and returns the context only if a font was found too, so a non-null
// result means that both can be used.
DeviceContext* TextContext(HDC dc, RealizedFont*& font) {
  DeviceContext* c = ContextOf(dc);
  font = c ? SelectedFont(*c) : nullptr;
  return font ? c : nullptr;
}

}  // namespace

bool GetTextMetrics(HDC dc, TEXTMETRIC* metrics) {
  RealizedFont* font;
  if (!TextContext(dc, font) || !metrics) return false;
  *metrics = font->metrics;
  return true;
}

bool GetTextExtentPoint(HDC dc, const char* text, int count, SIZE* size) {
  RealizedFont* font;
  DeviceContext* c = TextContext(dc, font);
  if (!c || !size) return false;
  TextLayout t = Layout(*font, Bytes(text, count), c->state.charExtra, nullptr);
  // The sum is 32 bits wide but cx gets a 16-bit value: a width of 40000 is reported as 32767
  // instead of wrapping to a negative number.
  size->cx = static_cast<int16_t>(std::clamp<int32_t>(t.x.back(), -32768, 32767));
  size->cy = font->metrics.tmHeight;
  return true;
}

uint32_t GetTextExtent(HDC dc, const char* text, int count) {
  SIZE s;
  if (!GetTextExtentPoint(dc, text, count, &s)) return 0;
  // Width goes in the low word and height in the high word; a failed call gives 0.
  return static_cast<uint32_t>(MAKELONG(static_cast<uint16_t>(s.cx), static_cast<uint16_t>(s.cy)));
}

int SetTextCharacterExtra(HDC dc, int extra) {
  DeviceContext* c = ContextOf(dc);
  if (!c) return 0;
  int old = c->state.charExtra;
  c->state.charExtra = extra;
  return old;
}

int GetTextCharacterExtra(HDC dc) {
  DeviceContext* c = ContextOf(dc);
  return c ? c->state.charExtra : 0;
}

bool TextOut(HDC dc, int x, int y, const char* text, int count) {
  // A negative count becomes 0 here, as the cast to unsigned would turn it into a huge length.
  return ExtTextOut(dc, x, y, 0, nullptr, text, count > 0 ? static_cast<UINT>(count) : 0, nullptr);
}

// The rectangle has no effect unless an option asks for it, and ETO_OPAQUE and ETO_CLIPPED work
// independently. With empty text and ETO_OPAQUE the call still fills the rectangle.
bool ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, const char* text, UINT count,
                const int16_t* dx) {
  RealizedFont* font;
  DeviceContext* c = TextContext(dc, font);
  if (!c || c->kind == DcKind::kInfo) return false;
  TextLayout t = Layout(*font, Bytes(text, static_cast<int>(count)), c->state.charExtra, dx);
  DrawRequest req;
  req.x = x;
  req.y = y;
  req.layout = &t;
  if (rect) {
    // Mapped through PixelState because DrawRun compares it with bounds in the target's pixels.
    QRect r = DeviceRect(PixelState(*c), rect->left, rect->top, rect->right, rect->bottom);
    if (options & ETO_OPAQUE) req.opaqueRect = r;
    if (options & ETO_CLIPPED) req.clip = r;
  }
  req.opaqueCell = c->state.bkMode == OPAQUE;
  DrawRun(*c, *font, req);
  return true;
}

int GetTextFace(HDC dc, int count, char* face) {
  RealizedFont* font;
  if (!TextContext(dc, font) || !face || count <= 0) return 0;
  // count includes the terminator: a buffer of 5 receives "Cour" from "Courier", and the result is
  // 4.
  size_t n = std::min(font->faceName.size(), static_cast<size_t>(count - 1));
  std::memcpy(face, font->faceName.data(), n);
  face[n] = '\0';
  return static_cast<int>(n);
}

namespace {

// A line of DrawText with its prefix marks removed.
struct TextLine {
  std::string bytes;
  int underlined = -1;  // character index
};

// "&File" becomes "File" with character 0 underlined, and "a&&b" becomes "a&b" with none. If
// several characters are marked, the last one wins; a single & at the end is dropped.
TextLine StripPrefix(std::string_view line, bool prefix) {
  TextLine out;
  // Counts characters, not bytes, because the result indexes a TextLayout. A double-byte character
  // counts once.
  int chars = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    uint8_t b = static_cast<uint8_t>(line[i]);
    if (prefix && b == '&') {
      if (i + 1 < line.size() && line[i + 1] == '&') {
        out.bytes += '&';
        ++i;
        ++chars;
        continue;
      }
      if (i + 1 < line.size()) out.underlined = chars;
      continue;
    }
    out.bytes += line[i];
    // The trail byte is copied along with its lead byte, so it is never examined as a prefix mark.
    if (IsDBCSLeadByte(b) && i + 1 < line.size()) out.bytes += line[++i];
    ++chars;
  }
  return out;
}

std::vector<std::string> SplitLines(std::string_view text) {
  // Starting with one line means that empty text still gives one empty line; a trailing newline
  // likewise adds an empty line at the end.
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    // A carriage return is dropped only in front of a newline; elsewhere it stays in the text.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\n') lines.emplace_back();
    else lines.back() += text[i];
  }
  return lines;
}

// Breaks one line at spaces so each piece fits `width` (a word wider than the
// width stays whole on its own line).
std::vector<std::string> WrapLine(const std::string& line, int width, const std::function<int(const std::string&)>& measure) {
  std::vector<std::string> out;
  std::string current;
  size_t i = 0;
  // Allows i == line.size(), so a space at the end of the line still yields a last, empty word.
  while (i <= line.size()) {
    size_t sp = line.find(' ', i);
    std::string word = line.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
    std::string candidate = current.empty() ? word : current + " " + word;
    // If 10 characters fit, "the quick brown" breaks after "the quick": adding the next word makes
    // 15. The space at the break is dropped. An empty current accepts any word, which is how an
    // overlong one gets its own line.
    if (!current.empty() && measure(candidate) > width) {
      out.push_back(current);
      current = word;
    } else {
      current = candidate;
    }
    if (sp == std::string::npos) break;
    i = sp + 1;
  }
  out.push_back(current);
  return out;
}

}  // namespace

// Splits the text into lines, measures them, and then either stores the size in rect or draws each
// line with its own DrawRun. A visible line therefore reaches a text sink as a separate run.
int DrawText(HDC dc, const char* text, int count, RECT* rect, UINT format) {
  RealizedFont* font;
  DeviceContext* c = TextContext(dc, font);
  if (!c || !text || !rect) return 0;
  std::string_view all = count < 0 ? std::string_view(text) : std::string_view(text, static_cast<size_t>(count));
  const bool prefix = !(format & DT_NOPREFIX);
  const int extra = c->state.charExtra;
  const TEXTMETRIC& tm = font->metrics;
  const int lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
  auto measure = [&](const std::string& s) {
    // The marks are removed before measuring, so an & that only underlines takes no width when
    // lines are wrapped or sized.
    return Layout(*font, StripPrefix(s, prefix).bytes, extra, nullptr).x.back();
  };
  std::vector<std::string> lines;
  // Line breaks are removed without a space in their place, so "a\r\nb" becomes "ab". This branch
  // also makes DT_WORDBREAK ineffective.
  if (format & DT_SINGLELINE) {
    std::string one;
    for (char ch : all) {
      if (ch != '\r' && ch != '\n') one += ch;
    }
    lines.push_back(one);
  } else {
    for (const std::string& l : SplitLines(all)) {
      if (format & DT_WORDBREAK) {
        for (std::string& w : WrapLine(l, rect->right - rect->left, measure)) lines.push_back(std::move(w));
      } else {
        lines.push_back(l);
      }
    }
  }
  const int height = lineHeight * static_cast<int>(lines.size());
  // Comes before the test for information contexts, so text can be measured on them. Only right
  // and bottom change, and nothing is drawn.
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const std::string& l : lines) widest = std::max(widest, measure(l));
    rect->right = static_cast<int16_t>(rect->left + widest);
    rect->bottom = static_cast<int16_t>(rect->top + height);
    return height;
  }
  if (c->kind == DcKind::kInfo) return 0;
  int y = rect->top;
  if (format & DT_SINGLELINE) {
    // A rectangle 30 high with tmHeight 16 starts the text 7 below its top. Using tmHeight rather
    // than lineHeight keeps external leading from shifting it.
    if (format & DT_VCENTER) y = rect->top + (rect->bottom - rect->top - tm.tmHeight) / 2;
    else if (format & DT_BOTTOM) y = rect->bottom - tm.tmHeight;
  }
  std::optional<QRect> clip;
  // Lines below the rectangle are still passed to DrawRun; unless DT_NOCLIP is set, this clip
  // keeps them invisible.
  if (!(format & DT_NOCLIP)) clip = DeviceRect(PixelState(*c), rect->left, rect->top, rect->right, rect->bottom);
  for (const std::string& l : lines) {
    TextLine line = StripPrefix(l, prefix);
    TextLayout t = Layout(*font, line.bytes, extra, nullptr);
    int w = t.x.back();
    int x = rect->left;
    if (format & DT_CENTER) x = rect->left + (rect->right - rect->left - w) / 2;
    else if (format & DT_RIGHT) x = rect->right - w;
    DrawRequest req;
    req.x = x;
    req.y = y;
    req.layout = &t;
    req.clip = clip;
    req.opaqueCell = c->state.bkMode == OPAQUE;
    req.underlineChar = line.underlined;
    DrawRun(*c, *font, req);
    y += lineHeight;
  }
  return height;
}

}  // namespace tessaly
