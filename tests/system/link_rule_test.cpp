// Links that are opened without a hook, and the calls of the hook.
#include "system/link_rule.h"

#include <quorvel/frame/module.h>

#include "support/message_box_recorder.h"
#include "support/test.h"
#include "system/open_link.h"

namespace {

TEST(LinkRule, OpensAddressesAndDocumentsOnly) {
    const CString longPath(_T('a'), 10000);
    const struct {
        CString link;
        bool opens;
    } rows[] = {
        {_T("http://example.com/"), true},
        {_T("HTTPS://user:password@example.com:8080/a?b=%0D%0A#c"), true},
        {_T("http://example.com/") + longPath, true},
        {_T("http://b\u00fccher.example/"), true},
        {_T("ftp://example.com/program.exe"), true}, // the browser asks the user
        {_T("gopher://example.com/"), true},
        {_T("news:comp.lang"), true},
        {_T("http://fonts.example/css?family=A|B"), true},
        {_T("http://example.com/{id}/^`"), true},
        {_T("http://example.com/\" --option"), false},
        {_T("http://example.com/\"--option"), false},
        {_T("http://example.com\\@other/"), false},
        {_T("http://example.com/a\nb"), false},
        {_T(""), false},
        {_T("http://"), false},
        {_T("javascript:alert(1)"), false},
        {_T("C:\\Windows\\notepad.exe"), false},
        {_T("\\\\server\\share\\a.txt"), false},
        {_T("/bin/sh"), false},
        {_T("calc"), false},
        {_T("-option"), false},
        {_T("ms-settings:display"), false},
        // mailto
        {_T("mailto:a@example.com"), true},
        {_T("mailto:a@example.com?subject=Hello%20you&body=1%0D%0A2"), true},
        {_T("mailto:a@example.com?subject=x%0D%0ABcc:b@example.com"), false},
        {_T("mailto:a@example.com?subject=Gr%C3%BC%C3%9Fe"), true},
        {_T("mailto:a%0Ab@example.com"), false},
        {_T("mailto:a%7F@example.com"), false},
        {_T("mailto:a@example.com?body=1&b%0Ady=2"), false},
        {_T("mailto:a@example.com?attach=/etc/passwd"), false},
        {_T("mailto:a@example.com?%41ttachment=/etc/passwd"), false},
        {_T("mailto:a@example.com?X-Attach=C:\\a"), false},
        {_T("mailto:?&&="), true},
        // Documents
        {_T("file:///home/a/b c.txt"), true},
        {_T("file:///C:/%C3%96ffentlich/%D0%B0.txt"), true},
        {_T("file:///C:/Users/a/b.PDF"), true},
        {_T("file://C:\\Users\\a\\100%.txt"), true},
        {_T("FILE://localhost/C:/a%20b.htm"), true},
        {_T("file:///C:/a.exe"), false},
        {_T("file:///C:/a.txt.exe"), false},
        {_T("file:///C:/a.txt%2Eexe"), false},
        {_T("file:///C:/a%2eexe"), false},
        {_T("file:///C:/a.exe%00.txt"), false},
        {_T("file:///C:/a.exe?b.txt"), false},
        {_T("file:///C:/a.exe%3Fb.txt"), false},
        {_T("file:///C:/a.exe#b.txt"), false},
        {_T("file:///C:/a.txt:b.exe"), false},
        {_T("file:///C:/a.exe:b.txt"), false},
        {_T("file:///C:/a.txt."), false},
        {_T("file:///C:/a.txt "), false},
        {_T("file:///C:/a.txt%20"), false},
        {_T("file:///C:/a.exe%0A.txt"), false},
        {_T("file:///C:/a.exe\" b.txt"), false},
        {_T("file:///C:/.txt"), false},
        {_T("file:///C:/txt"), false},
        {_T("file:///C:/folder/"), false},
        {_T("file:///C:/a.txt/"), false},
        {_T("file:///home/a/a.desktop"), false},
        {_T("file:///C:/a.lnk"), false},
        {_T("file:///C:/a.url"), false},
        {_T("file:///C:/a.js"), false},
        {_T("file:///C:/a.chm"), false},
        {_T("file:///bin/sh"), false},
        {_T("file://server/share/a.txt"), false},
        {_T("file:////server/share/a.txt"), false},
        {_T("file://\\\\server\\share\\a.txt"), false},
        {_T("file:///%5C%5Cserver/share/a.txt"), false},
        {_T("file:///.//server/share/a.txt"), false},
        {_T("file://localhost//server/a.txt"), false},
        {_T("file://localhost%2F%2Fserver/a.txt"), false},
        {_T("file://a.txt"), false},
        {_T("file://C:a.txt"), false},
        {_T("file:///shell:startup/a.txt"), false},
        {_T("file:C:/a.txt"), false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(quorvel::IsHarmlessLink(row.link), row.opens)
            << testing::PrintToString(row.link.Left(100));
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
    for (const WCHAR* link : {_T("http://example.com/"), program.GetString()})
        EXPECT_FALSE(quorvel::OpenExternalLink(link));
    for (const WCHAR* link : {static_cast<const WCHAR*>(nullptr), _T("javascript:alert(1)"),
                              _T("C:\\a.exe"), _T("http://a\nb")})
        EXPECT_FALSE(quorvel::OpenExternalLink(link));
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
