#include <quorvel/framework/inet.h>

#include "support/test.h"

namespace {

// As in "http host 80 /path"; "none" for an invalid address, which must not change the outputs.
CString PartsOf(const WCHAR* url) {
    DWORD serviceType = 77;
    CString server(_T("kept")), object(_T("kept"));
    WORD port = 77;
    if (!AfxParseURL(url, serviceType, server, object, port)) {
        EXPECT_TRUE(serviceType == 77 && port == 77 && server == _T("kept") &&
                    object == _T("kept"));
        return _T("none");
    }
    CString parts;
    parts.Format(_T("%s %s %u %s"), serviceType == AFX_INET_SERVICE_HTTP ? _T("http") : _T("?"),
                 server, port, object);
    return parts;
}

TEST(Inet, AnAddressIsSplitIntoItsPartsOrChangesNothing) {
    const CString longPath = _T("/") + CString(_T('x'), 10000);
    const CString longHost(_T('h'), 300);
    ExpectCases<CString>({
        CASE(PartsOf(_T("HTTP://Host.Example/A/b.xml")), _T("http Host.Example 80 /A/b.xml")),
        CASE(PartsOf(_T("http://user:word@host:81/p")), _T("http host 81 /p")),
        CASE(PartsOf(_T("http://host/p?q=a/b:c#end?x")), _T("http host 80 /p?q=a/b:c")),
        CASE(PartsOf(_T("http://a@b@host:/p@q")), _T("http host 80 /p@q")),
        CASE(PartsOf(_T("http://[fe80::1]:8080")), _T("http [fe80::1] 8080 /")),
        CASE(PartsOf(_T("http://host") + longPath), _T("http host 80 ") + longPath),
        CASE(PartsOf(_T("http://") + longHost), _T("http ") + longHost + _T(" 80 /")),
        CASE(PartsOf(nullptr), _T("none")),
        CASE(PartsOf(_T("file://host/p")), _T("none")),
        CASE(PartsOf(_T("http://")), _T("none")),
        CASE(PartsOf(_T("http://host:65536/")), _T("none")),
        CASE(PartsOf(_T("http://host:8x/")), _T("none")),
        CASE(PartsOf(_T("http://host/a b")), _T("none")),
        CASE(PartsOf(_T("http://host/\r\nHost: other")), _T("none")),
    });
}

} // namespace
