#pragma once
// rt::FileCredentials: the remote login from a file of two lines, "UID=ann" and "PWD=secret"
// (keys in any case, the value is what follows the first "=" without the blanks around it). The
// file must be a regular file readable by its owner only, as a key file is: one that its group or
// others may read, and anything that is not a regular file (a FIFO, a device, a folder), is
// refused (error 1705) and not read, without waiting on it. A missing file is error 1, a file
// without both lines error 1526.
//
//   file "UID= ann \nPWD=secret\n":
//   FileCredentials("/home/ann/.qv-login").login() == {"ann", "secret"}
#include "platform/data/credentialprovider.h"

namespace rt {

class FileCredentials : public CredentialProvider {
public:
    explicit FileCredentials(const QString& file);
    Login login() const override;

private:
    QString m_file;
};

} // namespace rt
