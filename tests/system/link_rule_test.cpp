// Links that are opened without a hook, and the calls of the hook.
#include "system/link_rule.h"

#include <quorvel/frame/module.h>

#include "support/message_box_recorder.h"
#include "support/test.h"
#include "system/open_link.h"

namespace {

TEST(LinkRule, OpensAddressesAndDocumentsOnly) {
    for (const WCHAR* link :
         {_T("http://example.com/"), _T("HTTPS://user:password@example.com:8080/a?b=%0D%0A#c"),
          _T("http://b\u00fccher.example/"), _T("ftp://example.com/program.exe"),
          _T("gopher://example.com/"), _T("news:comp.lang"),
          _T("http://fonts.example/css?family=A|B"), _T("http://example.com/{id}/^`"),
          _T("mailto:a@example.com"), _T("mailto:a@example.com?subject=Hello%20you&body=1%0D%0A2"),
          _T("mailto:a@example.com?subject=Gr%C3%BC%C3%9Fe"), _T("mailto:?&&="),
          _T("file:///home/a/b c.txt"), _T("file:///C:/%C3%96ffentlich/%D0%B0.txt"),
          _T("file:///C:/Users/a/b.PDF"), _T("file://C:\\Users\\a\\100%.txt"),
          _T("FILE://localhost/C:/a%20b.htm")})
        EXPECT_TRUE(quorvel::IsHarmlessLink(link)) << CString(link);
    EXPECT_TRUE(quorvel::IsHarmlessLink(_T("http://example.com/") + CString(_T('a'), 10000)));
    // clang-format off
    const WCHAR* const refused[] = {
        _T("http://example.com/\" --option"), _T("http://example.com/\"--option"),
        _T("http://example.com\\@other/"), _T("http://example.com/a\nb"), _T(""), _T("http://"),
        _T("javascript:alert(1)"), _T("C:\\Windows\\notepad.exe"), _T("\\\\server\\share\\a.txt"),
        _T("/bin/sh"), _T("calc"), _T("-option"), _T("ms-settings:display"),
        _T("file://server/share/a.txt"), _T("file://\\\\server\\share\\a.txt"),
        _T("file://localhost//server/a.txt"), _T("file://localhost%2F%2Fserver/a.txt"),
        _T("file://a.txt"), _T("file://C:a.txt"), _T("file:C:/a.txt"),
        _T("mailto:a@example.com?subject=x%0D%0ABcc:b@example.com"), _T("mailto:a%0Ab@example.com"),
        _T("mailto:a%7F@example.com"), _T("mailto:a@example.com?body=1&b%0Ady=2"),
        _T("mailto:a@example.com?attach=/etc/passwd"),
        _T("mailto:a@example.com?%41ttachment=/etc/passwd"),
        _T("mailto:a@example.com?X-Attach=C:\\a")};
    const WCHAR* const refusedFiles[] = {
        _T("C:/a.exe"), _T("C:/a.txt.exe"), _T("C:/a.txt%2Eexe"), _T("C:/a%2eexe"),
        _T("C:/a.exe%00.txt"), _T("C:/a.exe?b.txt"), _T("C:/a.exe%3Fb.txt"), _T("C:/a.exe#b.txt"),
        _T("C:/a.txt:b.exe"), _T("C:/a.exe:b.txt"), _T("C:/a.txt."), _T("C:/a.txt "),
        _T("C:/a.txt%20"), _T("C:/a.exe%0A.txt"), _T("C:/a.exe\" b.txt"), _T("C:/.txt"),
        _T("C:/txt"), _T("C:/folder/"), _T("C:/a.txt/"), _T("home/a/a.desktop"), _T("C:/a.lnk"),
        _T("C:/a.url"), _T("C:/a.js"), _T("C:/a.chm"), _T("bin/sh"), _T("/server/share/a.txt"),
        _T("%5C%5Cserver/share/a.txt"), _T(".//server/share/a.txt"), _T("shell:startup/a.txt")};
    // clang-format on
    for (const WCHAR* link : refused)
        EXPECT_FALSE(quorvel::IsHarmlessLink(link)) << CString(link);
    for (const WCHAR* file : refusedFiles)
        EXPECT_FALSE(quorvel::IsHarmlessLink(CString(_T("file:///")) + file)) << CString(file);
    EXPECT_FALSE(quorvel::IsHarmlessLink(nullptr));
}

// The links passed to the hook, and its answer.
std::vector<CString> s_asked;
int RefuseLink(const WCHAR* link) {
    s_asked.push_back(link);
    return FALSE;
}

TEST(OpenLink, AsksTheHookForAddressesOnly) {
    MessageBoxRecorder app;
    QuorvelSetOpenExternalLinkCallback(RefuseLink);
    const CString program = _T("file:///C:/a.exe");
    for (const WCHAR* link : {_T("http://example.com/"), program.GetString(),
                              _T("javascript:alert(1)"), _T("C:\\a.exe"), _T("http://a\nb")})
        EXPECT_FALSE(quorvel::OpenExternalLink(link));
    EXPECT_FALSE(quorvel::OpenExternalLink(nullptr));
    EXPECT_EQ(std::exchange(s_asked, {}),
              (std::vector<CString>{_T("http://example.com/"), program}));
    EXPECT_TRUE(app.Take().empty());

    QuorvelSetOpenExternalLinkCallback(nullptr);
    EXPECT_FALSE(quorvel::OpenExternalLink(program));
    EXPECT_EQ(app.Take(),
              (std::vector<RecordedMessageBox>{
                  {_T("This link was not opened, since it may start a program.\r\n\r\n") + program,
                   MB_OK | MB_ICONEXCLAMATION, 0}}));
}

} // namespace
