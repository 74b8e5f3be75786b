/*
 * Reads a Linguist translation file in one forward pass over its XML and returns the messages in
 * file order. Each message copies the context name read last, and the elements that follow fill in
 * the message started most recently.
 */
#include "ts_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>

namespace qq::test {

std::vector<TsMessage> readTs(const QString& fileName) {
  QFile file(QStringLiteral(QQ_TRANSLATIONS_DIR "/") + fileName);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
  QXmlStreamReader xml(&file);
  std::vector<TsMessage> messages;
  std::string context;
  while (xml.readNext() != QXmlStreamReader::EndDocument && !xml.hasError()) {
    if (!xml.isStartElement()) continue;
    const auto name = xml.name();
    if (name == u"name") {
      context = xml.readElementText().toStdString();
    } else if (name == u"message") {
      messages.push_back(
          {context, {}, xml.attributes().value(QStringLiteral("numerus")) == u"yes", {}, {}});
    } else if (name == u"source") {
      messages.back().source = xml.readElementText().toStdString();
    } else if (name == u"translation") {
      messages.back().type =
          xml.attributes().value(QStringLiteral("type")).toString().toStdString();
      // A plural message keeps its texts in numerusform children, which are read further down.
      // Calling readElementText() here would raise an XML error at the first child element.
      if (!messages.back().numerus)
        messages.back().forms.push_back(xml.readElementText().toStdString());
    } else if (name == u"numerusform") {
      messages.back().forms.push_back(xml.readElementText().toStdString());
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return messages;
}

}  // namespace qq::test
