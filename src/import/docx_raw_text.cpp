#include "import/docx_raw_text.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <optional>

#include "import/limits.h"
#include "import/messages.h"
#include "import/zip_reader.h"

namespace qq {

namespace {

constexpr std::array<std::string_view, 2> kWordNamespaces = {
    "http://schemas.openxmlformats.org/wordprocessingml/2006/main",
    "http://purl.oclc.org/ooxml/wordprocessingml/main"};
constexpr std::string_view kCompatibilityNamespace =
    "http://schemas.openxmlformats.org/markup-compatibility/2006";
constexpr std::string_view kDefaultMainPart = "word/document.xml";

Error unreadableDocx() {
  return Error{ErrorKind::Damaged, std::u16string(kUnreadableDocxMessage)};
}

std::string_view localName(std::string_view name) {
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// The prefix, colon included, that the root element binds to `uri`.
std::optional<std::string> findPrefix(pugi::xml_node root, std::string_view uri) {
  for (pugi::xml_attribute attr : root.attributes()) {
    const std::string_view name = attr.name();
    if (std::string_view(attr.value()) != uri) continue;
    if (name == "xmlns") return std::string();
    if (name.starts_with("xmlns:")) return std::string(name.substr(6)) + ':';
  }
  return std::nullopt;
}

std::optional<std::string> findWordPrefix(pugi::xml_node root) {
  for (std::string_view uri : kWordNamespaces) {
    if (auto prefix = findPrefix(root, uri)) return prefix;
  }
  return std::nullopt;
}

// Reads and parses one part, bounded in bytes and in tags since the tree costs memory per tag.
// The tree points into `buffer`. A part past a bound is TooLarge; a missing or broken one makes
// the file an unreadable DOCX.
Status loadPart(const ZipReader& zip, const std::string& name, unsigned options,
                std::string& buffer, pugi::xml_document& doc) {
  const Error tooLarge{ErrorKind::TooLarge, std::u16string(kFileTooLargeMessage)};
  Result<std::string> part = zip.read(name, kMaxDocxPartBytes);
  if (!part.ok()) return part.error().kind == ErrorKind::TooLarge ? tooLarge : unreadableDocx();
  buffer = std::move(part).value();
  if (static_cast<std::size_t>(std::count(buffer.begin(), buffer.end(), '<')) > kMaxDocxPartTags) {
    return tooLarge;
  }
  if (!doc.load_buffer_inplace(buffer.data(), buffer.size(), options)) return unreadableDocx();
  return succeeded();
}

// The package relationships name the main part; older or odd writers are covered by the
// conventional location.
std::string mainPartName(const ZipReader& zip) {
  std::string buffer;
  pugi::xml_document doc;
  if (!loadPart(zip, "_rels/.rels", pugi::parse_default, buffer, doc).ok()) {
    return std::string(kDefaultMainPart);
  }
  for (pugi::xml_node rel : doc.document_element().children()) {
    if (localName(rel.name()) != "Relationship") continue;
    const std::string_view type = rel.attribute("Type").value();
    std::string_view target = rel.attribute("Target").value();
    if (!type.ends_with("/officeDocument") || target.empty()) continue;
    if (target.front() == '/') target.remove_prefix(1);
    return std::string(target);
  }
  return std::string(kDefaultMainPart);
}

class BodyTextWriter {
 public:
  BodyTextWriter(const std::string& word, const std::optional<std::string>& compatibility)
      : paragraph_(word + "p"),
        text_(word + "t"),
        tab_(word + "tab"),
        paragraphProperties_(word + "pPr"),
        choice_(compatibility ? *compatibility + "Choice" : std::string()) {}

  // Walks the tree without recursion: the nesting depth is the file's to choose.
  void write(pugi::xml_node body, std::string& out) const {
    pugi::xml_node node = body.first_child();
    while (node) {
      if (enter(node, out) && node.first_child()) {
        node = node.first_child();
        continue;
      }
      while (node) {
        if (node.name() == paragraph_) out += "\n\n";
        if (pugi::xml_node next = node.next_sibling()) {
          node = next;
          break;
        }
        node = node.parent();
        if (node == body) node = pugi::xml_node();
      }
    }
  }

 private:
  // Emits what the node gives by itself; returns whether its children are to be visited.
  bool enter(pugi::xml_node node, std::string& out) const {
    if (node.type() != pugi::node_element) return false;
    const std::string_view name = node.name();
    if (name == text_) {
      for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
          out += child.value();
        }
      }
      return false;
    }
    if (name == tab_) {
      out += '\t';
      return false;
    }
    // Tab stops live in paragraph properties; an alternate-content choice repeats what its
    // fallback holds.
    return name != paragraphProperties_ && (choice_.empty() || name != choice_);
  }

  std::string paragraph_;
  std::string text_;
  std::string tab_;
  std::string paragraphProperties_;
  std::string choice_;
};

}  // namespace

Result<std::string> readDocxRawText(std::string_view bytes) {
  const ZipReader zip(bytes);
  if (!zip.isOpen()) return unreadableDocx();

  // A lone space in a text element is content; other white-space-only text is layout.
  const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
  std::string buffer;
  pugi::xml_document doc;
  const Status loaded = loadPart(zip, mainPartName(zip), options, buffer, doc);
  if (!loaded.ok()) return loaded.error();
  const pugi::xml_node root = doc.document_element();
  const std::optional<std::string> word = findWordPrefix(root);
  if (!word || std::string_view(root.name()) != *word + "document") return unreadableDocx();
  const pugi::xml_node body = root.child((*word + "body").c_str());

  std::string text;
  BodyTextWriter(*word, findPrefix(root, kCompatibilityNamespace)).write(body, text);
  return Result<std::string>::success(std::move(text));
}

}  // namespace qq
