// The wrapper of the host's DXF converters: what it loads from where, when it converts, and how
// host errors and a missing library reach the user.
#include "host/exchange/converter_dxf.h"
#include "host/exchange/tests/exchange_fixture.h"

#include <fstream>

namespace nesting {
namespace {

using standin::Host;
using testing_support::ExchangeFixture;

class Converter : public ExchangeFixture {};

// The value 0 means no document: Load gives up before it asks the host for a converter, and
// Convert then fails without a message box.
TEST_F(Converter, WithoutADocumentNothingLoadsAndNothingConverts) {
    ConverterDXF converter(0);
    converter.Load(true, true);
    EXPECT_FALSE(converter.converter);
    EXPECT_FALSE(converter.useParameters);
    EXPECT_EQ(Host().faults().Calls("IHostApplication::GetConverter"), 0);
    EXPECT_FALSE(converter.Convert(Path("a.dxf"), u""));
    EXPECT_TRUE(Boxes().empty());
}

// Load shows exactly one warning box and leaves useParameters at false, although true was passed
// in.
TEST_F(Converter, AMissingLibraryIsReportedAndConvertsNothing) {
    WithoutConverters();
    ConverterDXF converter(1);
    converter.Load(true, true);
    EXPECT_FALSE(converter.converter);
    EXPECT_FALSE(converter.useParameters) << "keeps its value";
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, u"Не найден конвертер DXF");
    EXPECT_TRUE(AllWarnings());
    EXPECT_FALSE(converter.Convert(Path("a.dxf"), u""));
}

// The option belongs to each conversion and not to Load, so two conversions give two SetOption
// calls. PrepareExport is for writing and stays uncalled here.
TEST_F(Converter, TheReadingConverterSetsItsParameterBeforeEachConversion) {
    const std::u16string file = Dxf({{"version", "R2000"}, {"entities", {testing_support::Rectangle(0, 0, 10, 5)}}}, "a.dxf");
    ConverterDXF converter(1);
    converter.Load(true, true);
    ASSERT_TRUE(converter.converter);
    EXPECT_TRUE(converter.useParameters);
    EXPECT_EQ(Host().faults().Calls("IHostConverter::PrepareExport"), 0);
    // With an empty second path the result goes into the current drawing, which is this new one.
    // Each run adds the file's single rectangle, hence two objects at the end.
    standin::Document& target = Host().NewDrawing(false);
    EXPECT_TRUE(converter.Convert(file, u""));
    EXPECT_TRUE(converter.Convert(file, u""));
    EXPECT_EQ(Host().faults().Calls("IHostConverterParams::SetOption"), 2);
    EXPECT_EQ(target.ViewObjects(0).size(), 2u) << "read into the current drawing, twice";
}

// For writing it is the other way round: PrepareExport runs once, already in Load, and the
// conversion sets no option.
TEST_F(Converter, TheWritingConverterIsPreparedForTheDocument) {
    ConverterDXF converter(7);
    converter.Load(false, false);
    ASSERT_TRUE(converter.converter);
    EXPECT_EQ(Host().faults().Calls("IHostConverter::PrepareExport"), 1);
    EXPECT_TRUE(converter.Convert(u"", Path("out.dxf")));
    EXPECT_EQ(Host().faults().Calls("IHostConverterParams::SetOption"), 0);
    EXPECT_TRUE(std::filesystem::exists(folder_ / "out.dxf"));
}

// The error texts add up over the whole test: one from the failing GetConverter, one from the null
// application and one from GetParams make three, and the broken file brings the fourth.
TEST_F(Converter, HostErrorsAreShownAsErrorTextsAndEndTheStep) {
    {
        Host().faults().Fail("IHostApplication::GetConverter", E_OUTOFMEMORY);
        ConverterDXF converter(1);
        EXPECT_NO_THROW(converter.Load(true, true));
        EXPECT_FALSE(converter.converter);
    }
    {
        HostApplication = nullptr;  // a missing application is one of them
        ConverterDXF converter(1);
        EXPECT_NO_THROW(converter.Load(true, true));
        // Put back at once, because the next converter needs the application to load its library.
        HostApplication = standin::Application();
    }
    ConverterDXF converter(1);
    converter.Load(true, true);
    // The fault strikes once. The same converter gets past GetParams at the end of the test, where
    // it reports what is wrong in the file.
    Host().faults().Fail("IHostConverter::GetParams", E_FAIL);
    EXPECT_FALSE(converter.Convert(Path("a.dxf"), u""));
    EXPECT_EQ(Host().faults().Calls("IHostConverter::Convert"), 0) << "no conversion without the parameter";
    ASSERT_EQ(Host().errorTexts().size(), 3u);
    EXPECT_TRUE(Boxes().empty());

    // A file the converter cannot read: its reason reaches the user, and the conversion failed.
    std::ofstream(folder_ / "broken.dxf") << "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nnan\n";
    // The eighth line written above is the nan that stands as the value of group code 10.
    EXPECT_FALSE(converter.Convert(Path("broken.dxf"), u""));
    ASSERT_EQ(Host().errorTexts().size(), 4u);
    EXPECT_NE(Host().errorTexts().back().find(u"broken.dxf: line 8: the number \"nan\""), std::u16string::npos)
        << Utf16ToUtf8(Host().errorTexts().back());
}

}  // namespace
}  // namespace nesting
