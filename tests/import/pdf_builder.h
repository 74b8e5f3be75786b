#pragma once

#include <string>
#include <vector>

namespace qq::testing {

// One page: each string is shown as its own text item on its own line; `image` adds a small
// picture so that a page can hold content without holding text.
struct PdfPage {
  std::vector<std::string> items;
  bool image = false;
};

// Objects 1..n with a correct cross-reference table; `trailer` adds entries to the trailer.
inline std::string assemblePdf(const std::vector<std::string>& objects,
                               const std::string& trailer) {
  std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t offset : offsets) {
    const std::string digits = std::to_string(offset);
    pdf += std::string(10 - digits.size(), '0') + digits + " 00000 n \n";
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R" + trailer;
  pdf += " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

// A small, well-formed PDF with a correct cross-reference table. `locked` adds a standard
// security handler whose user password is not empty.
inline std::string buildPdf(const std::vector<PdfPage>& pages, bool locked = false) {
  std::vector<std::string> objects;  // object n is objects[n - 1]
  const auto add = [&](std::string body) {
    objects.push_back(std::move(body));
    return objects.size();
  };
  const auto stream = [](const std::string& data) {
    return "<< /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
  };
  const auto escape = [](const std::string& text) {
    std::string out;
    for (char c : text) {
      if (c == '(' || c == ')' || c == '\\') out += '\\';
      out += c;
    }
    return out;
  };

  add("<< /Type /Catalog /Pages 2 0 R >>");
  add("");  // the page tree, filled in once the kids are known
  const std::size_t font = add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  const std::size_t picture =
      add("<< /Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceGray"
          " /BitsPerComponent 8 /Length 4 >>\nstream\n\x10\x80\x80\x10\nendstream");
  std::string kids;
  for (const PdfPage& page : pages) {
    std::string content;
    if (page.image) content += "q 200 0 0 200 72 400 cm /Im1 Do Q\n";
    if (!page.items.empty()) {
      content += "BT /F1 12 Tf 72 720 Td 14 TL\n";
      for (const std::string& item : page.items) content += "(" + escape(item) + ") Tj T*\n";
      content += "ET";
    }
    const std::size_t contents = add(stream(content));
    const std::size_t pageObject =
        add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents " +
            std::to_string(contents) + " 0 R /Resources << /Font << /F1 " + std::to_string(font) +
            " 0 R >> /XObject << /Im1 " + std::to_string(picture) + " 0 R >> >> >>");
    kids += std::to_string(pageObject) + " 0 R ";
  }
  objects[1] =
      "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>";
  std::size_t encrypt = 0;
  if (locked) {
    encrypt = add("<< /Filter /Standard /V 1 /R 2 /P -4 /O <" + std::string(64, 'A') + "> /U <" +
                  std::string(64, 'B') + "> >>");
  }

  std::string trailer;
  if (locked) {
    trailer = " /Encrypt " + std::to_string(encrypt) +
              " 0 R /ID [<0123456789ABCDEF0123456789ABCDEF> <0123456789ABCDEF0123456789ABCDEF>]";
  }
  return assemblePdf(objects, trailer);
}

// `pages` pages that all show one content stream of `words` words, each placed on its own:
// small on disk, slow to read, since every page lays out every word again.
inline std::string buildSharedContentPdf(std::size_t pages, std::size_t words) {
  std::string content = "BT /F1 4 Tf";
  for (std::size_t i = 0; i < words; ++i) {
    content += " 1 0 0 1 " + std::to_string(10 + i % 60 * 10) + " " +
               std::to_string(780 - i / 60 % 77 * 10) + " Tm (w) Tj";
  }
  content += " ET";
  std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>", "",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream"};
  std::string kids;
  for (std::size_t i = 0; i < pages; ++i) {
    objects.push_back(
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R"
        " /Resources << /Font << /F1 3 0 R >> >> >>");
    kids += std::to_string(objects.size()) + " 0 R ";
  }
  objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>";
  return assemblePdf(objects, "");
}

}  // namespace qq::testing
