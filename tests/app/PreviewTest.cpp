#include "AppTestSupport.h"
class PreviewTest : public QObject { Q_OBJECT };
VELTRANO_APP_TEST_MAIN(PreviewTest)
#include "PreviewTest.moc"
