# Saves a document again under a password to open it, through LibreOffice's UNO bridge:
#   save-locked.py PROFILE_DIR SOURCE TARGET FILTER [TARGET FILTER ...]
# The password is "velmora". Run by make-fixtures.sh with Debian's /usr/bin/python3.
import os
import subprocess
import sys
import time

import uno
from com.sun.star.beans import PropertyValue


def prop(name, value):
    p = PropertyValue()
    p.Name, p.Value = name, value
    return p


profile, source, *targets = sys.argv[1:]
pipe = "velmora-fixtures-%d" % os.getpid()
office = subprocess.Popen([
    "soffice", "-env:UserInstallation=file://" + profile, "--headless", "--invisible", "--norestore",
    "--accept=pipe,name=%s;urp;" % pipe,
])
try:
    resolver = uno.getComponentContext().ServiceManager.createInstanceWithContext(
        "com.sun.star.bridge.UnoUrlResolver", uno.getComponentContext())
    for _ in range(100):
        try:
            context = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
            break
        except Exception:
            time.sleep(0.2)
    else:
        sys.exit("LibreOffice did not answer")
    desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
    document = desktop.loadComponentFromURL(uno.systemPathToFileUrl(os.path.abspath(source)), "_blank", 0,
                                            (prop("Hidden", True), prop("ReadOnly", True)))
    for target, filter_name in zip(targets[::2], targets[1::2]):
        document.storeToURL(uno.systemPathToFileUrl(os.path.abspath(target)),
                            (prop("FilterName", filter_name), prop("Password", "velmora")))
    document.close(True)
    try:
        desktop.terminate()
    except Exception:
        pass  # the bridge goes down with the office
finally:
    try:
        office.wait(timeout=30)
    except subprocess.TimeoutExpired:
        office.kill()
