#include "AppTestSupport.h"
class ConversionTest : public QObject { Q_OBJECT };
VELTRANO_APP_TEST_MAIN(ConversionTest)
#include "ConversionTest.moc"
